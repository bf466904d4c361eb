// Humanoid motion: procedural clips and a controller for soldier bodies built from primitive
// parts (idle, walk, run, crouch, aim, shoot, death). Parameter and state names here are
// defaults that game code may replace through the options.
//
// Body contract. The animator sits on the model's root; the root's origin is at the feet, the
// model faces +z with +y up. Parts are found by name anywhere below the root:
//   "Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg".
// A limb's origin is its joint (shoulder or hip) and the limb hangs down along -y from it, so
// turning the limb about its local x axis swings it (negative: forward). Parts may be siblings
// or nested (arms and head under the torso); a missing part is skipped. An arm bent at the
// elbow marks its hand with a child "Hand": aiming brings the line from the shoulder to the
// hand (for a straight arm, the arm itself) level in front, and a "Rifle" beside the arms rises
// with the right hand. The clips move parts
// relative to the pose they had when the animator first bound them; the root itself is never
// moved, so code may turn or place the model freely.
// Leans on engine/animation (clips, procedural poses, controllers).
#pragma once

#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"

namespace kits {

struct HumanoidParts {
  static constexpr const char* kTorso = "Torso";
  static constexpr const char* kHead = "Head";
  static constexpr const char* kLeftArm = "LeftArm";
  static constexpr const char* kRightArm = "RightArm";
  static constexpr const char* kLeftLeg = "LeftLeg";
  static constexpr const char* kRightLeg = "RightLeg";
  static constexpr const char* kRifle = "Rifle";  // held across the chest; falls with the body
  static constexpr const char* kHand = "Hand";    // an arm's child where its hand is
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

std::shared_ptr<engine::AnimationClip> HumanoidClip(HumanoidMotion motion,
                                                    const HumanoidOptions& options = {});
// Layer "Base Layer": states "Idle" (default), "Walk", "Run", "Aim" (state parameter only),
// "Crouch", "Dead". Layer "Upper Body": "Empty" (default) and "Shoot", arms and rifle only.
std::shared_ptr<engine::AnimatorController> HumanoidController(const HumanoidOptions& options = {});

}  // namespace kits
