// Ready-made motion: key-pose clips for UI elements that move and scale along a normalised
// position (list cells), and a one-state controller to play any clip. Soldier bodies have
// their own motion in kits/soldier. Leans on animator_controller.h and animation_clip.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/vector3.h"

namespace engine {

// A UI element's place and size at a normalised position.
struct ScrollKey {
  float time = 0;  // normalised, 0..1
  Vector3 position;
  Vector3 scale = Vector3::one;
};
struct ScrollClipOptions {
  std::string clipName = "scroll";
  std::string path;       // the part that moves; "" is the animator's object
  bool relative = false;  // positions are offsets from the rest pose, scales factors
  bool smooth = false;    // eased between keys instead of straight
  // When set, x and y go to the registered float properties
  // "<positionProperty>.x" / ".y" of the part's <positionClass> component (a rect's anchored
  // position) instead of its local position; z is then left alone.
  std::string positionClass;
  std::string positionProperty;
};

class Animations {
 public:
  Animations() = delete;

  // A clip of length 1 that does not loop, so a normalised time reads as a place in the list.
  static std::shared_ptr<AnimationClip> ScrollClip(const std::vector<ScrollKey>& keys,
                                                   const ScrollClipOptions& options = {});
  // From `from` at 0 to `to` at 1, scaled by edgeScale at both ends and 1 in the middle.
  static std::shared_ptr<AnimationClip> ScrollClip(const Vector3& from, const Vector3& to,
                                                   float edgeScale = 1.0f,
                                                   const ScrollClipOptions& options = {});
  // One layer with one state playing the clip.
  static std::shared_ptr<AnimatorController> SingleStateController(
      std::string stateName, std::shared_ptr<AnimationClip> clip);
};

}  // namespace engine
