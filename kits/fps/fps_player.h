// FPSPlayer: the player character, on the player's root. Hit points with their maximum taken
// from the mission, damage (a health bar the mission shows, red at 100 or less), healing (the
// HUD's heal kits), death (reported to the mission, or the death fade and a revival in the
// revive mode), the aiming-down-the-sights state, the use action (a short ray from the view to
// something usable) and the order to move that the squad takes. It also starts the mission at
// full speed and, when its template root is to be removed, lifts the player's objects out of it.
// Leans on FPSInput, FPSWalker, MouseLook, the weapon switcher and PlayerMission.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/ray.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "kits/fps/interactions.h"
#include "kits/fps/player_mission.h"

namespace kits::fps {

class DeathFade;
class FPSInput;
class FPSWalker;
class FPSWeapon;
class MouseLook;
class WeaponSwitcher;

class FPSPlayer : public engine::Component, public IDamageable {
  OUTPOST_COMPONENT(FPSPlayer, engine::Component)

 public:
  // [SECTION] Scene-set
  engine::Ref<engine::GameObject> weaponObj;  // holds the weapon switcher
  bool removePrefabRoot = true;  // lift the player's objects out of their template root at start
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<MouseLook> mouseLook;
  engine::Ref<DeathFade> deathFade;
  float maximumHitPoints = 100;  // until the mission says otherwise
  float useRange = 2.5f;
  float orderRange = 60;
  float baseFieldOfView = 65;
  std::string healCountKey = keys::kHealCount;  // where the health kits are counted
  std::shared_ptr<engine::AudioClip> painSound, deathSound, healSound;

  // [SECTION] Runtime
  float hitPoints = 100;
  bool dead = false;
  bool zoomed = false;  // aiming down the sights
  float lastDamageTime = -10;
  float lastHitMarkTime = -10;  // a shot of the player's struck something alive
  bool lastHitKilled = false;
  engine::Ref<engine::GameObject> useTarget;  // what the use action would act on now
  engine::Vector3 spawnPosition;
  engine::Event<float> onShake;  // how hard the view should shake (0..1)

  // [SECTION] Operations
  void ApplyDamage(float amount);
  bool TakeDamage(const DamageInfo& hit) override;
  void HealPlayer(float amount);
  // The HUD's heal button: one health kit, if one is left.
  void Heal();
  void Die();
  // Back from the dead with amount more hit points (within the maximum), at feet.
  void Revive(float amount, const engine::Vector3& feet);
  // A shot or blast of the player's struck something (the HUD's hit marker).
  void MarkHit(bool killed);
  void Shake(float amount) { onShake.Invoke(amount); }

  // The eye: the lean object's place (the head), else above the feet.
  engine::Vector3 EyePosition() const;
  // From the eye towards what the view centres on (through the third-person camera too).
  engine::Ray AimRay(float range) const;
  bool thirdPerson() const;
  FPSWeapon* CurrentWeapon() const;
  WeaponSwitcher* switcher() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<FPSPlayer>& r);

 private:
  void RemoveTemplateRoot();
  void ShowHealth(bool damaged);
  void UpdateZoom(FPSInput& in);
  void UpdateUse(FPSInput& in);
  void GiveOrder();
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, float volume);

  engine::Ref<FPSInput> input_;
  engine::Ref<FPSWalker> walker_;
};

}  // namespace kits::fps
