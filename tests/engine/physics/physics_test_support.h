// Test helpers: a world per test, shapes placed in one call, and a component that records
// every contact and trigger callback it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"

namespace engine::testing {

// Keeps callbacks in the order they arrive, under fixed texts such as "collision enter". Count and
// First compare those texts whole, so a misspelt one counts as zero rather than failing.
class CallbackLog : public Component {
  OUTPOST_COMPONENT(CallbackLog, Component)

 public:
  CallbackLog() = default;
  CallbackLog(const CallbackLog&) = default;

  struct Entry {
    std::string what;
    // Not owned, and it can dangle once that collider is destroyed; the tests only compare it.
    Collider* other = nullptr;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
  };
  std::vector<Entry> entries;

  void OnCollisionEnter(const Collision& c) override { Add("collision enter", c); }
  void OnCollisionStay(const Collision& c) override { Add("collision stay", c); }
  void OnCollisionExit(const Collision& c) override { Add("collision exit", c); }
  void OnTriggerEnter(Collider* other) override {
    // A trigger brings no collision data, so velocity and contacts stay at their empty values.
    entries.push_back({"trigger enter", other, {}, {}});
  }
  void OnTriggerStay(Collider* other) override {
    entries.push_back({"trigger stay", other, {}, {}});
  }
  void OnTriggerExit(Collider* other) override {
    entries.push_back({"trigger exit", other, {}, {}});
  }

  int Count(const std::string& what) const {
    int n = 0;
    for (const Entry& e : entries) n += e.what == what;
    return n;
  }
  // Gives the earliest match, or null if there is none. It points into entries, so a later
  // callback can move the vector and leave it dangling.
  const Entry* First(const std::string& what) const {
    for (const Entry& e : entries)
      if (e.what == what) return &e;
    return nullptr;
  }

 private:
  void Add(const char* what, const Collision& c) {
    entries.push_back({what, c.collider, c.relativeVelocity, c.contacts});
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so each starts with a world of its own.
  World world;

  // Static and without a world argument: new objects go wherever GameObject::Create puts them, so
  // a test that makes its own world can use these helpers too.
  static GameObject* Place(const std::string& name, const Vector3& position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go;
  }
  static BoxCollider* Box(const std::string& name, const Vector3& position,
                          const Vector3& size = Vector3::one) {
    auto* c = Place(name, position)->AddComponent<BoxCollider>();
    c->SetSize(size);
    return c;
  }
  static SphereCollider* Sphere(const std::string& name, const Vector3& position, float radius) {
    auto* c = Place(name, position)->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    return c;
  }
  // Runs whole frames of one fixed step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(world.time().fixedDeltaTime);
  }
};

}  // namespace engine::testing
