// PlayerBody: the player's own soldier body, seen in third person. It shows while the look
// controller is in third person and hides in first person (where the arms and weapon in view
// stand for it), drives the body's animator from the movement (its speed, crouching, a lying
// pose when prone, a leaning tilt) and plays a shot at every shot of the current weapon. The
// camera rig notes when it last switched back to first person. Leans on FPSWalker, FPSPlayer,
// MouseLook and engine/animation.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"

namespace kits::fps {

class FPSPlayer;
class FPSWalker;
class MouseLook;

class PlayerBody : public engine::Component {
  OUTPOST_COMPONENT(PlayerBody, engine::Component)

 public:
  // [SECTION] Scene-set
  engine::Ref<engine::GameObject> body;  // the model, its animator on its root
  engine::Ref<FPSPlayer> player;
  engine::Ref<MouseLook> look;
  std::string speedParameter = "Speed";    // float, metres per second
  std::string crouchParameter = "Crouch";  // bool
  std::string shootParameter = "Shoot";    // trigger
  std::string deadParameter = "Dead";      // bool

  // [SECTION] Runtime
  float switchTime = 0;  // when the view last went back to first person (the rig writes it)
  bool shown = false;

  void Start() override;
  void LateUpdate() override;
  static void Reflect(engine::Reflector<PlayerBody>& r);

 private:
  engine::Ref<engine::Animator> animator_;
  engine::Ref<FPSWalker> walker_;
  float lastShot_ = -10;
  float proneBlend_ = 0;
};

}  // namespace kits::fps
