// AnimationSystem: steps every enabled animator of its world once a frame, after Update and
// the routines, with the frame's scaled time (or unscaled for animators that ask). Made on
// demand by the first animator that is enabled in a world. Leans on world.h and animator.h.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

class Animator;

class AnimationSystem : public WorldSystem {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}

  // The world's animation system, made if it has none yet.
  static AnimationSystem& For(World& world);
  static AnimationSystem* Current();

  void Add(Animator* animator);
  // Animators stepped each frame (enabled ones, and those switched off since the last frame).
  size_t animatorCount() const { return animators_.size(); }

  void AfterUpdate() override;

 private:
  World& world_;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
