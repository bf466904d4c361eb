// Shared pieces of the navigation tests: triangle soups (floor, boxes, ramps), a world with a
// private cache folder, and stepping helpers.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_system.h"

namespace engine::navtest {

struct Soup {
  std::vector<Vector3> vertices;
  std::vector<int> indices;

  // Two triangles a-b-c, a-c-d.
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Horizontal square of side size centred on (cx, y, cz); faces up (clockwise from above).
  void Floor(float size, float y = 0, float cx = 0, float cz = 0) {
    const float h = size / 2;
    Quad({cx - h, y, cz - h}, {cx - h, y, cz + h}, {cx + h, y, cz + h}, {cx + h, y, cz - h});
  }
  // Closed box between min and max.
  void Box(Vector3 mn, Vector3 mx) {
    const Vector3 c[8] = {{mn.x, mn.y, mn.z}, {mx.x, mn.y, mn.z}, {mx.x, mn.y, mx.z},
                          {mn.x, mn.y, mx.z}, {mn.x, mx.y, mn.z}, {mx.x, mx.y, mn.z},
                          {mx.x, mx.y, mx.z}, {mn.x, mx.y, mx.z}};
    Quad(c[4], c[7], c[6], c[5]);  // top
    Quad(c[0], c[1], c[2], c[3]);  // bottom
    Quad(c[0], c[4], c[5], c[1]);
    Quad(c[1], c[5], c[6], c[2]);
    Quad(c[2], c[6], c[7], c[3]);
    Quad(c[3], c[7], c[4], c[0]);
  }
};

// The usual test ground: a 40 x 40 m floor with a wall-like block across the middle
// (x -2..2, z -6..6, 3 m high), so walking from x = -10 to x = 10 must go round it.
inline Soup FloorWithBlock() {
  Soup s;
  s.Floor(40);
  s.Box({-2, 0, -6}, {2, 3, 6});
  return s;
}
constexpr float kBlockMinX = -2, kBlockMaxX = 2, kBlockMinZ = -6, kBlockMaxZ = 6;

inline bool InsideBlock(Vector3 p, float margin = 0) {
  return p.x > kBlockMinX + margin && p.x < kBlockMaxX - margin && p.z > kBlockMinZ + margin &&
         p.z < kBlockMaxZ - margin;
}

inline std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "outpost-nav-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}

// A world of its own and a cache folder of its own per test.
class NavFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    cacheDir_ = MakeTempDir();
    ASSERT_FALSE(cacheDir_.empty());
    NavMeshCache::SetDirectory(cacheDir_);
    world_ = std::make_unique<World>();
  }
  void TearDown() override {
    world_.reset();
    NavMeshCache::SetDirectory("");
    std::error_code ec;
    std::filesystem::remove_all(cacheDir_, ec);
  }

  NavMeshSurface* Surface(const Soup& soup, bool useCache = false,
                          NavMeshBuildSettings settings = {}) {
    auto* go = GameObject::Create("NavMesh");
    auto* s = go->AddComponent<NavMeshSurface>();
    s->useCache = useCache;
    s->settings = settings;
    EXPECT_TRUE(s->BuildFromTriangles(soup.vertices, soup.indices));
    return s;
  }

  NavMeshAgent* Agent(Vector3 at, const std::string& name = "Agent") {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
  }

  void Run(float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < seconds; t += dt) world_->Step(dt);
  }
  // Steps until done() or the time runs out; the seconds it took (or -1).
  float RunUntil(const std::function<bool()>& done, float maxSeconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < maxSeconds; t += dt) {
      world_->Step(dt);
      if (done()) return t + dt;
    }
    return -1;
  }

  // A new world, as after a restart (the old one goes first: it clears the current world).
  void FreshWorld() {
    world_.reset();
    world_ = std::make_unique<World>();
  }

  NavigationSystem& Nav() { return NavigationSystem::Of(*world_); }

  std::string cacheDir_;
  std::unique_ptr<World> world_;
};

}  // namespace engine::navtest
