// Ready-made motion: procedural clips and a controller for humanoid models built from
// primitive parts, and key-pose clips for UI elements that move and scale along a normalised
// position (list cells). Parameter and state names here are defaults that game code may
// replace through the options.
//
// Humanoid model contract. The animator sits on the model's root; the root's origin is at the
// feet, the model faces +z with +y up. Parts are found by name anywhere below the root:
//   "Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg".
// A limb's origin is its joint (shoulder or hip) and the limb hangs down along -y from it, so
// turning the limb about its local x axis swings it (negative: forward). Parts may be siblings
// or nested (arms and head under the torso); a missing part is skipped. The clips move parts
// relative to the pose they had when the animator first bound them; the root itself is never
// moved, so code may turn or place the model freely.
// Leans on animator_controller.h and animation_clip.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/vector3.h"

namespace engine {

struct HumanoidParts {
  static constexpr const char* kTorso = "Torso";
  static constexpr const char* kHead = "Head";
  static constexpr const char* kLeftArm = "LeftArm";
  static constexpr const char* kRightArm = "RightArm";
  static constexpr const char* kLeftLeg = "LeftLeg";
  static constexpr const char* kRightLeg = "RightLeg";
};

enum class HumanoidMotion { Idle, Walk, Run, Crouch, Aim, Shoot, Death };

struct HumanoidOptions {
  // An empty name leaves that feature out of the controller.
  std::string speedParameter = "Speed";  // float: walk above walkSpeed, run above runSpeed
  float walkSpeed = 0.1f;
  float runSpeed = 2.5f;
  // Int parameter choosing the base motion instead of the speed: 0 idle, 1 walk, 2 run, 3 aim.
  std::string stateParameter;
  std::string crouchParameter = "Crouch";  // bool
  std::string shootParameter = "Shoot";    // trigger: one recoil on the upper-body layer
  std::string deadParameter = "Dead";      // bool
  // Sent to the model's components at the moment of each shot (empty: none).
  std::string shootEvent;
  float fadeSeconds = 0.15f;
  float bodyHeight = 1.8f;  // scales the bob and crouch offsets
  float walkCycle = 1.0f;   // seconds per stride pair
  float runCycle = 0.6f;
  float shootSeconds = 0.3f;
};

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

  // [SECTION] Humanoids
  static std::shared_ptr<AnimationClip> HumanoidClip(HumanoidMotion motion,
                                                     const HumanoidOptions& options = {});
  // Layer "Base Layer": states "Idle" (default), "Walk", "Run", "Aim" (state parameter only),
  // "Crouch", "Dead". Layer "Upper Body": "Empty" (default) and "Shoot", arms only.
  static std::shared_ptr<AnimatorController> HumanoidController(
      const HumanoidOptions& options = {});

  // [SECTION] UI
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
