/*
 * Gives the rigid body on the same object one push and one twist in Start, drawing each at random
 * within its set limits when its flag is on.
 */
#include "game/air_combat/add_force.h"

#include "engine/core/gameobject.h"
#include "engine/core/random.h"

namespace outpost::SkyraidKit {

OUTPOST_REGISTER(AddForce);

namespace {
// The components of r are half-widths: (10, 0, 5) gives x from -10 to 10, y of 0 and z from -5 to
// 5.
engine::Vector3 RandomWithin(engine::Vector3 r) {
  // Drawn in the order x, y, z.
  const float x = engine::Random::Range(-r.x, r.x);
  const float y = engine::Random::Range(-r.y, r.y);
  const float z = engine::Random::Range(-r.z, r.z);
  return {x, y, z};
}
}  // namespace

void AddForce::Reflect(engine::Reflector<AddForce>& r) {
  r.Field("RandomForce", &AddForce::RandomForce)
      .Field("RandomTurque", &AddForce::RandomTurque)
      .Field("rigidBody", &AddForce::rigidBody);
}

void AddForce::Start() {
  rigidBody = GetComponent<engine::Rigidbody>();
  if (!rigidBody) return;
  if (RandomForce) Force = RandomWithin(Force);
  rigidBody->AddForce(Force);
  if (RandomTurque) TurqueForce = RandomWithin(TurqueForce);
  rigidBody->AddTorque(TurqueForce);
}

}  // namespace outpost::SkyraidKit
