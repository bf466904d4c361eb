// Explosion: a short-lived effect: a blast where something died or a round hit, a muzzle
// flash, a puff of a missile's smoke trail. It swells from its placed size to EndScale times
// that, fades its materials out over LifeTime, drifts on with the velocity it was given
// (slowing down), plays its sound once where it starts, and is then removed (or returned to its
// pool). A light on it is the game's to fade. Leans on engine/core, engine/render and
// engine/audio.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/render/renderer.h"

namespace kits {

class Explosion : public engine::Component {
  OUTPOST_COMPONENT(Explosion, engine::Component)

 public:
  Explosion() = default;
  Explosion(const Explosion& other)
      : Component(other),
        LifeTime(other.LifeTime),
        EndScale(other.EndScale),
        Drag(other.Drag),
        Sound(other.Sound),
        velocity(other.velocity) {}

  float LifeTime = 2;                        // seconds
  float EndScale = 3;                        // size at the end, times the placed size
  float Drag = 1;                            // how fast the drift slows, per second
  std::shared_ptr<engine::AudioClip> Sound;  // played once where it starts
  engine::Vector3 velocity;                  // drift, set by whoever spawns it

  // 0 at the start, 1 at the end.
  float progress() const { return LifeTime > 0 ? age_ / LifeTime : 1.0f; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  static void Reflect(engine::Reflector<Explosion>& r);

 private:
  struct Faded {
    engine::Ref<engine::Renderer> renderer;
    std::vector<engine::Color> colors, glows;
  };
  void Apply(float k);
  std::vector<Faded> faded_;
  engine::Vector3 baseScale_{1, 1, 1};
  float age_ = 0;
};

// SmokeTrail: leaves a puff (a copy of Puff, usually an Explosion) every Spacing units the
// object travels: a missile's smoke, a damaged aircraft's. A puff can take a share of the
// object's velocity along (Carry), so the trail streams behind it instead of standing in the
// air. Leans on object_pool.h.
class SmokeTrail : public engine::Component {
  OUTPOST_COMPONENT(SmokeTrail, engine::Component)

 public:
  SmokeTrail() = default;
  SmokeTrail(const SmokeTrail&) = default;

  engine::Ref<engine::GameObject> Puff;
  float Spacing = 6;
  float Carry = 0;  // share of the object's velocity each puff keeps (drifting, slowing down)

  void OnEnable() override;
  void LateUpdate() override;
  static void Reflect(engine::Reflector<SmokeTrail>& r);

 private:
  engine::Vector3 last_;   // where the last puff was left
  engine::Vector3 frame_;  // where the object was last frame
};

}  // namespace kits
