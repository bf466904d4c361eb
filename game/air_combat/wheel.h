// Wheel: spins its object at a constant rate about its own axes (propellers, radar dishes).
// Leans on engine/core.
#pragma once

#include "engine/core/vector3.h"
#include "game/air_combat/skyraid_game.h"

namespace outpost::SkyraidKit {

class Wheel : public engine::Component {
  SKYRAID_COMPONENT(Wheel, engine::Component)

 public:
  Wheel() = default;
  Wheel(const Wheel&) = default;

  engine::Vector3 Axis{1, 1, 1};  // degrees per second about the local axes

  void FixedUpdate() override;
};

}  // namespace outpost::SkyraidKit
