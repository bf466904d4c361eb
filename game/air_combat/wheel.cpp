/*
 * Turns the object by Axis times the physics step: 90 degrees per second over 0.02 s gives 1.8
 * degrees.
 */
#include "game/air_combat/wheel.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace outpost::SkyraidKit {

OUTPOST_REGISTER(Wheel);

void Wheel::FixedUpdate() {
  transform()->Rotate(Axis * engine::Time::fixedDeltaTime(), engine::Space::Self);
}

}  // namespace outpost::SkyraidKit
