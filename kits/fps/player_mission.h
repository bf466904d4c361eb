// PlayerMission: what the player kit asks of the mission it plays in. The player takes its hit
// points, heal amount and weapon tuning from it, keeps its health bar and counters up to date,
// consults its touch stick and toggle button, sets its sprint flags and reports to it (a jump
// cancels the crouch button, death ends the mission or, in the revive mode, counts a death).
// A mission controller implements it and registers at set-up; the kit never sees the
// controller's class. Progress keys the kit itself reads and writes are named here too.
// Leans on engine/core and engine/ui.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace kits {
class TouchButton;
class TouchJoystick;
}  // namespace kits

namespace kits::fps {

// Progress keys the player's components read and write.
namespace keys {
inline constexpr const char* kHealCount = "HealCount";  // health kits carried
inline constexpr const char* kGrenades = "gernade";     // grenades carried
inline constexpr const char* kWeapon = "weapon";        // weapon index 0..5 selected
// Ownership flags "weapon1" .. "weapon6" of weapon index 0..5.
inline constexpr const char* kOwnedPrefix = "weapon";
}  // namespace keys

// The game mode in which a dead player fades out and comes back (team deathmatch).
inline constexpr int kReviveMode = 4;

// Bullet damage and magazine sizes by weapon, as the mission read them.
struct WeaponTuning {
  int damageMP5 = 15, damageM4 = 17, damageAk47 = 20, damageSniper = 500;
  int clipMP5 = 20, clipM4 = 20, clipAk47 = 20;
  int clipSniper = 2, clipSniper2 = 4, clipSniper3 = 7;  // weapon index 3, 4, 5
};

class PlayerMission {
 public:
  virtual ~PlayerMission() = default;

  // [SECTION] Tuning, read when the player's components start
  virtual float PlayerHealth() const = 0;  // hit points and their maximum
  virtual float HealValue() const = 0;     // hit points one health kit restores
  virtual WeaponTuning Weapons() const = 0;
  virtual int Mode() const = 0;  // the game mode ("mode")

  // [SECTION] HUD the player keeps up to date (each may be absent)
  virtual engine::Slider* HealthSlider() const = 0;
  virtual engine::Image* HealthFill() const = 0;  // tinted red at 100 hit points or less
  virtual engine::Text* HealText() const = 0;     // health kits left
  virtual engine::Text* GrenadeText() const = 0;  // grenades left

  // [SECTION] Touch controls the input consults (absent without touch)
  virtual TouchJoystick* MoveStick() const = 0;   // the movement stick
  virtual TouchButton* ToggleButton() const = 0;  // let go of while the stick is held

  // [SECTION] Sprint flags: the input sets them, the movement reads them
  virtual void SetSprintFlags(bool on) = 0;
  virtual bool SprintFlags() const = 0;

  // [SECTION] State and reports
  virtual bool Paused() const = 0;  // input is held while the mission is paused
  virtual void Pause() = 0;         // the "Pause" button, and again to go on
  virtual void Resume() = 0;
  virtual void CrouchDisable() = 0;
  virtual void GameOver() = 0;  // the player died (every mode but the revive mode)
  virtual void LevelFail() = 0;
  // The revive mode: deaths on the player's side, the death target, where the player returns.
  virtual int TeamDeathCounter() const = 0;
  virtual void SetTeamDeathCounter(int n) = 0;
  virtual int WinCount() const = 0;
  virtual engine::Transform* NewPos() const = 0;

  // The mission in force: owner is the mission's component, which must derive PlayerMission.
  static void Register(engine::Component* owner);
  // Absent before registration and once the owner is gone (a scene load).
  static PlayerMission* Current();
};

}  // namespace kits::fps
