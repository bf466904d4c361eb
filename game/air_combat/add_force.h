// AddForce: gives its rigid body one push and one twist when it starts, fixed or random within
// the set ranges (debris flung from a wreck). Leans on engine/physics.
#pragma once

#include "engine/core/vector3.h"
#include "engine/physics/rigidbody.h"
#include "game/air_combat/skyraid_game.h"

namespace outpost::SkyraidKit {

class AddForce : public engine::Component {
  SKYRAID_COMPONENT(AddForce, engine::Component)

 public:
  AddForce() = default;
  AddForce(const AddForce&) = default;

  engine::Vector3 Force;
  bool RandomForce = false;
  engine::Vector3 TurqueForce;
  bool RandomTurque = false;
  engine::Ref<engine::Rigidbody> rigidBody;

  void Start() override;
  static void Reflect(engine::Reflector<AddForce>& r);
};

}  // namespace outpost::SkyraidKit
