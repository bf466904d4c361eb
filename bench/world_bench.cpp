// World benchmarks: scene-scale work of the engine's world systems, each in its own section
// with scenes built in code from a fixed seed. Figures are reported, never asserted.
#include <benchmark/benchmark.h>
#include <bullet/BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <bullet/btBulletCollisionCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
// Navigation section
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/perlin.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/nav_mesh_loader.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_system.h"

namespace {

using namespace engine;

// [SECTION] Physics: ray casts against 500 boxes, through our facade and on bare Bullet
//
// The same boxes and rays go to Physics::Raycast and to a btCollisionWorld holding nothing
// but btBoxShapes, so the difference is what the facade adds: the sync check, layer and
// trigger filtering, range handling and the hit record.

constexpr int kBoxes = 500;
constexpr int kRays = 1024;  // a power of two
constexpr float kRange = 100;

struct RayCase {
  Vector3 origin, direction;
};

struct BoxScene {
  std::vector<Vector3> positions, sizes;
  std::vector<RayCase> rays;
};

// A small LCG keeps the scene the same on every machine.
float Uniform(uint32_t& s, float lo, float hi) {
  s = s * 1664525u + 1013904223u;
  return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
}

const BoxScene& Scene() {
  static const BoxScene scene = [] {
    BoxScene s;
    uint32_t seed = 12345;
    for (int i = 0; i < kBoxes; ++i) {
      s.positions.push_back(
          {Uniform(seed, -100, 100), Uniform(seed, 0, 20), Uniform(seed, -100, 100)});
      s.sizes.push_back({Uniform(seed, 1, 8), Uniform(seed, 1, 8), Uniform(seed, 1, 8)});
    }
    for (int i = 0; i < kRays; ++i) {
      const Vector3 o{Uniform(seed, -100, 100), Uniform(seed, 1, 19), Uniform(seed, -100, 100)};
      const Vector3 d =
          Vector3(Uniform(seed, -1, 1), Uniform(seed, -0.2f, 0.2f), Uniform(seed, -1, 1))
              .normalized();
      s.rays.push_back({o, d});
    }
    return s;
  }();
  return scene;
}

// Our world: 500 static box colliders, settled by a few fixed steps.
struct FacadeWorld {
  World world;
  FacadeWorld() {
    const BoxScene& s = Scene();
    for (int i = 0; i < kBoxes; ++i) {
      GameObject* go = GameObject::Create("box");
      go->transform()->SetPosition(s.positions[i]);
      go->AddComponent<BoxCollider>()->SetSize(s.sizes[i]);
    }
    for (int i = 0; i < 10; ++i) world.Step(world.time().fixedDeltaTime);
  }
};

// Bare Bullet: the same boxes in a btCollisionWorld of its own.
struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  BareWorld() {
    const BoxScene& s = Scene();
    for (int i = 0; i < kBoxes; ++i) {
      const Vector3 h = s.sizes[i] * 0.5f;
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z)));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes.back().get());
      const Vector3 p = s.positions[i];
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      world.addCollisionObject(o.get());
      objects.push_back(std::move(o));
    }
    for (int i = 0; i < 10; ++i) world.performDiscreteCollisionDetection();
  }
  ~BareWorld() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
};

// Any hit: the first one found ends the query.
struct BareAnyHit : btCollisionWorld::RayResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = 0;
    return 0;
  }
};

// Casts the scene's rays round-robin; `cast` answers whether a ray hit.
template <typename World, typename Cast>
void CastRays(benchmark::State& state, Cast cast) {
  World w;
  const auto& rays = Scene().rays;
  size_t i = 0;
  int64_t hits = 0;
  for (auto _ : state) hits += cast(w, rays[i++ & (kRays - 1)]);
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }

void FacadeNearest(benchmark::State& state) {
  CastRays<FacadeWorld>(state, [](FacadeWorld&, const RayCase& r) {
    RaycastHit hit;
    const bool got = Physics::Raycast(r.origin, r.direction, hit, kRange);
    benchmark::DoNotOptimize(hit);
    return got;
  });
}

void BulletNearest(benchmark::State& state) {
  CastRays<BareWorld>(state, [](BareWorld& w, const RayCase& r) {
    const btVector3 from = Bt(r.origin), to = Bt(r.origin + r.direction * kRange);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // as the facade casts
    w.world.rayTest(from, to, cb);
    benchmark::DoNotOptimize(cb.m_hitPointWorld);
    return cb.hasHit();
  });
}

void FacadeAnyHit(benchmark::State& state) {
  CastRays<FacadeWorld>(state, [](FacadeWorld&, const RayCase& r) {
    return Physics::Raycast(r.origin, r.direction, kRange);
  });
}

void BulletAnyHit(benchmark::State& state) {
  CastRays<BareWorld>(state, [](BareWorld& w, const RayCase& r) {
    BareAnyHit cb;
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    w.world.rayTest(Bt(r.origin), Bt(r.origin + r.direction * kRange), cb);
    return cb.hasHit();
  });
}

// One whole frame of one fixed step: the 500 static boxes plus falling crates that land on
// a ground slab, with the sync, Bullet's step, write-back and contact reports.
void StepWithCrates(benchmark::State& state) {
  FacadeWorld w;
  GameObject* ground = GameObject::Create("ground");
  ground->transform()->SetPosition({0, -50.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
  uint32_t seed = 777;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = GameObject::Create("crate");
    go->transform()->SetPosition(
        {Uniform(seed, -150, 150), Uniform(seed, -45, -30), Uniform(seed, -150, 150)});
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>();
  }
  for (auto _ : state) w.world.Step(w.world.time().fixedDeltaTime);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(StepWithCrates)->Arg(0)->Arg(100);
BENCHMARK(FacadeNearest);
BENCHMARK(BulletNearest);
BENCHMARK(FacadeAnyHit);
BENCHMARK(BulletAnyHit);

// [SECTION] End of physics

}  // namespace

// [SECTION] Navigation
// Crowd stepping per agent at 10, 50 and 200 agents, and baking versus loading from the cache
// for a proving-ground-like field (a 200 x 200 m hilly grid with 30 boxes).

namespace {
namespace navbench {

using namespace engine;

NavGeometry ProvingGround() {
  NavGeometry g;
  constexpr int kCells = 100;  // 2 m grid
  constexpr float kSize = 200, kStep = kSize / kCells;
  const auto height = [](float x, float z) {
    return (PerlinNoise(x * 0.02f + 3.1f, z * 0.02f + 7.3f) - 0.5f) * 6;
  };
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      const float wx = -kSize / 2 + x * kStep, wz = -kSize / 2 + z * kStep;
      g.vertices.push_back({wx, height(wx, wz), wz});
    }
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      const int a = z * (kCells + 1) + x, b = a + kCells + 1;
      g.indices.insert(g.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  RandomStream rng(7);
  for (int i = 0; i < 30; ++i) {
    const float cx = rng.Range(-90.0f, 90.0f), cz = rng.Range(-90.0f, 90.0f);
    const float hx = rng.Range(1.0f, 3.0f), hz = rng.Range(1.0f, 3.0f), h = rng.Range(2.0f, 4.0f);
    const float y0 = height(cx, cz) - 0.5f;
    const Vector3 c[8] = {{cx - hx, y0, cz - hz},     {cx + hx, y0, cz - hz},
                          {cx + hx, y0, cz + hz},     {cx - hx, y0, cz + hz},
                          {cx - hx, y0 + h, cz - hz}, {cx + hx, y0 + h, cz - hz},
                          {cx + hx, y0 + h, cz + hz}, {cx - hx, y0 + h, cz + hz}};
    const int base = static_cast<int>(g.vertices.size());
    g.vertices.insert(g.vertices.end(), std::begin(c), std::end(c));
    const int faces[6][4] = {{4, 7, 6, 5}, {0, 1, 2, 3}, {0, 4, 5, 1},
                             {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    for (const auto& f : faces)
      g.indices.insert(g.indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0],
                                         base + f[2], base + f[3]});
  }
  return g;
}

const NavGeometry& Ground() {
  static const NavGeometry g = ProvingGround();
  return g;
}

std::string BenchCacheDir() {
  static const std::string dir = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "outpost-navbench-XXXXXX").string();
    return std::string(mkdtemp(pattern.data()));
  }();
  return dir;
}

void BM_NavBakeProvingGround(benchmark::State& state) {
  Log::SetEcho(false);
  for (auto _ : state) {
    NavMeshLoad load = LoadOrBakeNavMesh(Ground(), {}, false);
    if (!load.data) state.SkipWithError("bake failed");
    benchmark::DoNotOptimize(load.data);
  }
  NavMeshLoad load = LoadOrBakeNavMesh(Ground(), {}, false);
  state.counters["tiles"] = load.data ? load.data->tileCount() : 0;
  state.counters["polygons"] = load.data ? load.data->polygonCount() : 0;
}
BENCHMARK(BM_NavBakeProvingGround)->Unit(benchmark::kMillisecond);

// Hashing the geometry, reading and checking the file, handing the tiles to Detour.
void BM_NavCachedLoadProvingGround(benchmark::State& state) {
  Log::SetEcho(false);
  NavMeshCache::SetDirectory(BenchCacheDir());
  LoadOrBakeNavMesh(Ground(), {}, true);  // writes the file
  const long long bakes = NavMeshBuilder::bakeCount();
  for (auto _ : state) {
    NavMeshLoad load = LoadOrBakeNavMesh(Ground(), {}, true);
    if (load.source != NavMeshSource::Cache) state.SkipWithError("not loaded from the cache");
    benchmark::DoNotOptimize(load.data);
  }
  if (NavMeshBuilder::bakeCount() != bakes) state.SkipWithError("baked while loading");
  NavMeshCache::SetDirectory("");
}
BENCHMARK(BM_NavCachedLoadProvingGround)->Unit(benchmark::kMillisecond);

// One frame of the crowd: every agent walks between random points and is sent on when it
// arrives. The counter is the frame's cost divided by the agents. `bare` steps DetourCrowd
// alone, without our agents' syncing with their objects, for the library's own scaling.
void BM_NavCrowdStep(benchmark::State& state, bool bare) {
  Log::SetEcho(false);
  const int n = static_cast<int>(state.range(0));
  World world;
  auto* surface = GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>();
  surface->useCache = false;
  if (!surface->BuildFromTriangles(Ground().vertices, Ground().indices))
    state.SkipWithError("bake failed");
  RandomStream rng(11);
  const auto somewhere = [&] {
    for (;;) {
      NavMeshHit hit;
      if (NavMesh::SamplePosition({rng.Range(-90.0f, 90.0f), 0, rng.Range(-90.0f, 90.0f)}, hit, 5,
                                  NavMesh::AllAreas))
        return hit.position;
    }
  };
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < n; ++i) {
    auto* go = GameObject::Create("Agent");
    go->transform()->SetPosition(somewhere());
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = 6;
    a->acceleration = 60;
    a->SetDestination(somewhere());
    agents.push_back(a);
  }
  NavigationSystem& nav = NavigationSystem::Of(world);
  const auto resend = [&] {
    for (NavMeshAgent* a : agents)
      if (!a->pathPending() && a->remainingDistance() < 1) a->SetDestination(somewhere());
  };
  for (int i = 0; i < 120; ++i) nav.Step(1.0f / 60);  // paths found, everyone under way
  int frame = 0;
  dtCrowd* crowd = nav.crowd();
  for (auto _ : state) {
    if (bare)
      crowd->update(1.0f / 60, nullptr);
    else
      nav.Step(1.0f / 60);
    if (++frame % 30 == 0) {
      state.PauseTiming();
      resend();
      state.ResumeTiming();
    }
  }
  state.counters["agents"] = n;
  state.counters["per_agent"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The same number of frames for every count, so each measures the same stretch of the walk
// (arrivals and new paths come in waves; a count run for fewer frames would see other waves).
BENCHMARK_CAPTURE(BM_NavCrowdStep, agents, false)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavCrowdStep, bare_detour, true)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace navbench
}  // namespace

// [SECTION] End of navigation
