// EngineGlow: the engine's flame grows with the throttle and the engine sound rises with it.
// Leans on the flight model.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/vector3.h"
#include "game/air_combat/flight_system.h"

namespace outpost::air {

class EngineGlow : public engine::Component {
  OUTPOST_COMPONENT(EngineGlow, engine::Component)

 public:
  EngineGlow() = default;
  EngineGlow(const EngineGlow& other) : Component(other) {}

  void Start() override;
  void Update() override;

 private:
  engine::Ref<SkyraidKit::FlightSystem> flight_;
  engine::Ref<engine::AudioSource> sound_;
  std::vector<engine::Ref<engine::Transform>> flames_;
  std::vector<engine::Vector3> scales_;
};

}  // namespace outpost::air
