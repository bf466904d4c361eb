// FlightOnHit: collision damage and runway contact for an aircraft's collider. A contact that
// begins with an object tagged like scenery hurts the aircraft once (with a crash sound); the
// runway never hurts, and every physics step spent touching it sends "Landing" to the
// aircraft. Leans on engine/core, engine/physics and engine/audio.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/air_combat/skyraid_game.h"

namespace outpost::SkyraidKit {

class FlightOnHit : public engine::Component {
  SKYRAID_COMPONENT(FlightOnHit, engine::Component)

 public:
  FlightOnHit() = default;
  FlightOnHit(const FlightOnHit&) = default;

  std::vector<std::string> Tag{"Scene"};  // tags whose contact hurts
  std::string AirportTag = "Airport";     // runway objects
  int Damage = 100;                       // per harmful contact
  std::vector<std::shared_ptr<engine::AudioClip>> SoundOnHit;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  static void Reflect(engine::Reflector<FlightOnHit>& r);
};

}  // namespace outpost::SkyraidKit
