// The proving ground's moving parts besides its soldiers (proving_walker.h): crates dropped
// onto the ground, a sweeping ray probe drawn as a line, and an orbiting camera.
#pragma once

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"

namespace outpost {

// Drops a crate from the sky every interval; each rests for a while, then goes.
class CrateDropper : public engine::Component {
  OUTPOST_COMPONENT(CrateDropper, engine::Component)

 public:
  float interval = 1.2f;
  float lifetime = 14.0f;
  float spread = 12.0f;
  float height = 18.0f;
  int dropped = 0;
  void Start() override;
  static void Reflect(engine::Reflector<CrateDropper>& r);

 private:
  engine::Coroutine DropLoop();
};

// Casts a ray each frame along a sweeping direction and stretches a line to what it hits.
class RayProbe : public engine::Component {
  OUTPOST_COMPONENT(RayProbe, engine::Component)

 public:
  engine::Ref<engine::GameObject> line;    // a unit box stretched along the ray
  engine::Ref<engine::GameObject> marker;  // a small sphere at the hit point
  float length = 80.0f;
  float sweepSpeed = 25.0f;  // degrees per second
  bool hitSomething = false;
  float hitDistance = 0;
  void Update() override;
  void RemapReferences(const engine::RefRemap&) override {}
  static void Reflect(engine::Reflector<RayProbe>& r);

 private:
  float angle_ = 0;
};

// Circles the centre at a height, looking at it.
class OrbitCamera : public engine::Component {
  OUTPOST_COMPONENT(OrbitCamera, engine::Component)

 public:
  float radius = 34.0f;
  float height = 13.0f;
  float speed = 8.0f;  // degrees per second
  void LateUpdate() override;
  static void Reflect(engine::Reflector<OrbitCamera>& r);

 private:
  float angle_ = 200.0f;
};

}  // namespace outpost
