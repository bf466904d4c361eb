// Explosion: the blast left where something died or a projectile hit: a flash that swells and
// fades, drifting on with the velocity it was given, with a sound, removed (or returned to its
// pool) when its LifeTime is over. Leans on engine/core and engine/render.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/vector3.h"

namespace outpost::aircraft_weapons {

class Explosion : public engine::Component {
  OUTPOST_COMPONENT(Explosion, engine::Component)

 public:
  Explosion() = default;
  Explosion(const Explosion&) = default;

  float LifeTime = 2;                         // seconds
  std::shared_ptr<engine::AudioClip> Sound;   // played once where it starts
  engine::Vector3 velocity;                   // drift, set by whoever spawns it

  void OnEnable() override;
  void Update() override;
  static void Reflect(engine::Reflector<Explosion>& r);

 private:
  float age_ = 0;
};

}  // namespace outpost::aircraft_weapons
