// AutoPlayer: plays the player itself, through the input a person uses: the look axes ("Mouse
// X", "Mouse Y"), the move axes ("Horizontal", "Vertical") and the buttons ("Fire1",
// "Reload", "Crouch", "Heal", "Grenade"), set by name as the touch controls set them. It sees
// only what the player's camera sees: a soldier counts when it stands inside the view and a
// ray from the camera reaches it. It turns to the nearest enemy in sight and fires once the aim
// is on it (holding fire while an ally is in the line), keeps moving between cover while it fights
// (short dashes across its line), heals when hurt, throws a grenade at a close enemy; with nobody
// in sight it turns the way the HUD's damage arcs point, or walks towards gunfire it hears, or else
// to the middle of the battlefield, and looks round there. On the won or lost panel it plays on:
// the next level or a retry. Switched on for the run by `--autoplay` or the scenario command
// `autoplay on|off`. Leans on Gameplay, the first-person kit's player and look, the soldier kit's
// health and the physics ray cast.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"

namespace kits {
class SoldierHealth;
}
namespace kits::fps {
class FPSPlayer;
class MouseLook;
}  // namespace kits::fps

namespace outpost {

class AutoPlayer : public engine::Component {
  OUTPOST_COMPONENT(AutoPlayer, engine::Component)

 public:
  // For the whole run (scenes come and go).
  static void SetEnabled(bool on);
  static bool enabled();

  engine::Ref<kits::fps::FPSPlayer> player;
  engine::Ref<kits::fps::MouseLook> look;
  engine::Ref<engine::Transform> view;  // the main camera
  float aimTolerance = 2.5f;            // degrees off the target at which it fires
  float viewHalfAngle = 38;             // degrees from the view's middle it sees to
  float sightRange = 120;
  float nextLevelAfter = 4;  // seconds on a result panel before it plays on

  // What it is doing, for checks and the HUD.
  bool engaged = false;  // an enemy in sight
  int shotsHeld = 0;     // frames the trigger was held

  void Update() override;
  void OnDisable() override;
  static void Reflect(engine::Reflector<AutoPlayer>& r);

 private:
  kits::SoldierHealth* EnemyInSight(engine::Vector3& aimPoint) const;
  void Aim(const engine::Vector3& point, float& yawError, float& pitchError);
  void Fight(kits::SoldierHealth* enemy, const engine::Vector3& aimPoint);
  bool AllyNear(const engine::Vector3& point, float reach, bool inLine) const;
  bool GunfireHeard(const engine::Vector3& feet, engine::Vector3& at) const;
  void Search();
  void Head(const engine::Vector3& point, const engine::Vector3& feet, bool far);
  void Unstick(const engine::Vector3& feet, bool walk);
  void Tend();
  void PlayOn();
  void Release();
  static void Press(const char* button, bool down);

  float lastSeen_ = -10;
  float dashUntil_ = 0, nextDash_ = 0, dashSide_ = 1;
  float nextGrenade_ = 0, nextHeal_ = 0;
  float decidedAt_ = -1;
  bool crouchPressed_ = false;
  bool walking_ = false;  // walking towards the middle since checkedFeet_ was taken
  engine::Vector3 checkedFeet_;
  float checkAt_ = 0, sidestepUntil_ = 0;
};

}  // namespace outpost
