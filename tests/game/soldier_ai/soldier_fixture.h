// A world for soldiers: the player kit's world (a floor, the player rig) with the camera rig
// on the main camera, a navigation mesh over the floor, the "NPC Manager" and soldiers built
// from the game's templates; a fixed seed and 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "game/camera/camera_control.h"
#include "game/soldier_ai/ai.h"
#include "game/soldier_ai/soldier_template.h"
#include "kits/fps/npc_registry.h"
#include "tests/kits/fps/fps_fixture.h"

namespace outpost::test {

class SoldierWorld : public kits::fps::test::FpsWorld {
 protected:
  SoldierWorld() {
    engine::Random::InitState(7);
    engine::Log::Clear();
  }

  // The navigation mesh (a 100 m square floor, round the solids given), the manager and the
  // player at playerAt.
  void Ground(engine::Vector3 playerAt = {0, 0, 0}, bool withManager = true,
              const std::vector<engine::GameObject*>& solids = {}) {
    auto* nav = engine::GameObject::Create("NavMesh")->AddComponent<engine::NavMeshSurface>();
    nav->useCache = false;
    const float h = 50;
    std::vector<engine::Vector3> vertices{{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
    std::vector<int> indices{0, 1, 2, 0, 2, 3};
    for (engine::GameObject* g : solids)
      g->GetComponent<engine::BoxCollider>()->AppendStaticTriangles(vertices, indices);
    ASSERT_TRUE(nav->BuildFromTriangles(vertices, indices));
    if (withManager) registry = EnsureNpcManager()->GetComponent<kits::fps::NPCRegistry>();
    kits::fps::PlayerRigOptions o;
    o.position = playerAt;
    Build(o);
    cam = rig.camera->AddComponent<CameraControl>();
    cam->playerObj = rig.playerObj;
    Step();
  }

  AI* Soldier(const std::string& name, int faction, engine::Vector3 at, float yaw = 0,
              bool active = true) {
    SoldierSpec s;
    s.name = name;
    s.faction = faction;
    s.position = at;
    s.yaw = yaw;
    s.active = active;
    return BuildSoldier(s);
  }

  static engine::GameObject* Block(const std::string& name, engine::Vector3 centre,
                                   engine::Vector3 size) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform()->SetPosition(centre);
    g->AddComponent<engine::BoxCollider>()->SetSize(size);
    return g;
  }

  // A route of waypoints at the given points.
  static kits::fps::WaypointGroup* Route(const std::string& name,
                                         const std::vector<engine::Vector3>& points) {
    engine::GameObject* g = engine::GameObject::Create(name);
    auto* route = g->AddComponent<kits::fps::WaypointGroup>();
    for (size_t i = 0; i < points.size(); ++i) {
      engine::GameObject* w =
          engine::GameObject::Create(name + "/" + std::to_string(i), g->transform());
      w->transform()->SetPosition(points[i]);
      route->wayPoints.emplace_back(w->transform());
    }
    return route;
  }

  static std::string Name(const char* prefix, size_t i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
  }
  float Now() const { return engine::Time::timeSinceLevelLoad(); }
  engine::Vector3 PlayerAt() const { return rig.playerObj->transform()->position(); }
  void MovePlayer(engine::Vector3 feet) { rig.walker->Teleport(feet); }
  static float Flat(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
  }

  kits::fps::NPCRegistry* registry = nullptr;
  CameraControl* cam = nullptr;
};

}  // namespace outpost::test
