// FPSWeapon: a firearm in one slot of the weapon switcher. Shots are hit-scan rays through the
// physics world from the player's eye along the aim, spread in a cone that opens with every
// shot, with movement and in the air, and closes again when the trigger rests (tighter when
// aiming down the sights or crouched). Fire rate, a magazine with rounds loaded per reload and
// a reload time, the ready time after a switch, a melee strike with the weapon (its swing),
// the zoom (and whether a third-person view switches to first person to zoom, as scopes do),
// recoil on the look controller, a muzzle flash, sounds, tracers and impacts. What a shot
// strikes hears of it through IDamageable. The view model it carries moves between the hip
// and the sights and kicks with each shot. Leans on FPSPlayer, the switcher and engine/physics.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"

namespace kits::fps {

class FPSPlayer;
class FPSInput;
class WeaponSwitcher;

class FPSWeapon : public engine::Component {
  OUTPOST_COMPONENT(FPSWeapon, engine::Component)

 public:
  // [SECTION] Scene-set
  std::string weaponName = "Rifle";
  bool haveWeapon = true;  // carried: the switcher offers it
  float damage = 20;
  float range = 300;
  float force = 2.5f;                         // impulse given to a body struck
  float fireRate = 0.1f;                      // seconds between shots
  bool semiAuto = false;                      // one shot per pull
  float spreadHip = 1.6f, spreadAim = 0.25f;  // degrees, at rest
  float spreadPerShot = 0.55f, spreadMax = 6.0f;
  float spreadRecovery = 9;  // degrees per second back to rest
  float moveSpreadFactor = 1.8f, airSpreadFactor = 3.0f, crouchSpreadFactor = 0.7f;
  int bulletsPerClip = 30;   // rounds per magazine
  int bulletsToReload = 30;  // rounds loaded per reload
  int ammo = -1;             // rounds in reserve; -1 unlimited
  float reloadTime = 1.8f;
  float readyTime = 0.5f;  // after a switch, before it fires or zooms
  float meleeDamage = 55, meleeRange = 1.8f, meleeSwingTime = 0.5f;
  float zoomFOV = 45;
  bool fpZoomInTp = false;  // aiming in third person switches to first person (scopes)
  bool scope = false;       // the HUD shows a scope while zoomed
  float recoilPitch = 1.0f, recoilYaw = 0.35f;  // degrees per shot
  bool silentShots = false;
  engine::Ref<engine::GameObject> model;        // the view model, placed each frame
  engine::Ref<engine::GameObject> muzzleFlash;  // shown for a blink per shot
  engine::Ref<engine::AudioSource> audio;
  std::shared_ptr<engine::AudioClip> fireSound, reloadSound, emptySound, meleeSound;
  engine::Vector3 hipPosition{0.16f, -0.17f, 0.32f}, aimPosition{0, -0.085f, 0.22f};

  // [SECTION] Runtime
  int bulletsLeft = 30;  // rounds in the magazine
  bool reloading = false;
  float reloadEndTime = 0;
  float lastShotTime = -10;
  float shootStartTime = -10;  // when the latest shot went off (soldiers hear it)
  float releaseTime = -10;     // when the trigger was last held
  float meleeSwingDelay = 0;   // seconds left of a melee swing; 0 when none
  float spread = 1.6f;         // degrees, now (the crosshair opens with it)
  float aimBlend = 0;          // 0 at the hip, 1 at the sights
  int shotsFired = 0;
  int hits = 0;  // shots that struck something alive

  // [SECTION] Operations
  // One shot if the weapon is ready, loaded and its rate allows; false otherwise.
  bool Fire();
  void FireOp() { Fire(); }  // the same, bound by name (auto-fire, scene events)
  void Reload();
  void Melee();
  // The three magazine values at once (the arming rules).
  void SetMagazine(int rounds);
  bool Ready() const;  // switched in long enough, not reloading, not swinging
  bool CanZoom() const;
  float SpreadNow() const;  // the cone a shot would take now, degrees

  void Start() override;
  void OnEnable() override;
  void Update() override;
  static void Reflect(engine::Reflector<FPSWeapon>& r);

 private:
  void Shoot();
  void Strike();
  void PoseModel(float dt);
  void Play(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1);
  FPSPlayer* Player() const;
  WeaponSwitcher* Switcher() const;

  engine::Ref<FPSPlayer> player_;
  engine::Ref<WeaponSwitcher> switcher_;
  float nextShotTime_ = 0;  // shots keep to the rate however the frames fall
  float kick_ = 0;          // the view model's recoil, 0..1
  float flashUntil_ = 0;    // muzzle flash shown until
  bool struck_ = false;     // this swing has landed
};

}  // namespace kits::fps
