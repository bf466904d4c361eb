// A world for air-combat tests: frames of exactly one physics step (0.02 s, so frame time and
// step agree), aircraft made in one call (rigid body, flight model, optional collider), and
// the registry emptied between tests; for computer pilots and turrets, the target cache and a
// gun that counts its shots.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/air_combat/ai_finder_pool.h"
#include "game/air_combat/flight_system.h"
#include "game/air_combat/skyraid_game.h"
#include "kits/aircraft_weapons/projectile.h"
#include "kits/aircraft_weapons/weapon_controller.h"

namespace outpost::SkyraidKit::test {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

class AirTest : public ::testing::Test {
 protected:
  AirTest() {
    engine::InputFeed::Reset();
    engine::Screen::SetSize(1280, 720);
    engine::Time::SetTimeScale(1);
    SkyraidGame::gameManager.Reset();
    SkyraidGame::gameUI.Reset();
    SkyraidGame::playerController.Reset();
    world.AddSystem(std::make_unique<engine::InputSystem>());
  }

  engine::World world;

  static constexpr float kStep = 0.02f;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }

  // An aircraft at position facing rotation: a rigid body (gravity as asked, no spin from
  // bumps) and a flight model; with a box collider when solid.
  static FlightSystem* Aircraft(const std::string& name, Vector3 position,
                                Quaternion rotation = Quaternion::identity, bool gravity = true,
                                bool solid = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPositionAndRotation(position, rotation);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(gravity);
    body->SetFreezeRotation(true);
    if (solid) go->AddComponent<engine::BoxCollider>()->SetSize({8, 1.5f, 10});
    return go->AddComponent<FlightSystem>();
  }

  static engine::Rigidbody* Body(FlightSystem* f) { return f->GetComponent<engine::Rigidbody>(); }
};

// For computer pilots and turrets: a seeded stream, the battle's target cache and a gun of
// plenty of rounds to count shots by.
class ArmedAirTest : public AirTest {
 protected:
  static constexpr int kRounds = 100000;

  explicit ArmedAirTest(int seed) {
    engine::Random::InitState(seed);
    Skyraid::AIPool.Reset();
    GameObject::Create("AIManager")->AddComponent<AIFinderPool>();
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    round = GameObject::Create("Round", templates->transform());
    round->AddComponent<kits::Projectile>()->LifeTime = 0.1f;
  }

  // A gun under carrier that fires every time it is asked.
  void Gun(GameObject* carrier) const {
    auto* gun =
        GameObject::Create("Gun", carrier->transform())->AddComponent<kits::WeaponLauncher>();
    gun->Missile = round;
    gun->FireRate = 0;
    gun->Ammo = gun->AmmoMax = kRounds;
    carrier->AddComponent<kits::WeaponController>();
  }
  static int Shots(const engine::Component* carrier) {
    auto* gun = carrier->GetComponentInChildren<kits::WeaponLauncher>();
    return gun ? kRounds - gun->Ammo : 0;
  }
  static GameObject* Mark(const char* tag, Vector3 at) {
    GameObject* g = GameObject::Create(tag);
    g->tag = tag;
    g->transform()->SetPosition(at);
    return g;
  }

  GameObject* round = nullptr;
};

}  // namespace outpost::SkyraidKit::test
