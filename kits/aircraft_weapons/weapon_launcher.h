// WeaponLauncher: one weapon of an aircraft: guns that fire tracer rounds at a fire rate with a
// little spread, or missiles that lock onto a target ahead and home on it. Shots come from the
// projectile pool; ammunition runs out and reloads over ReloadTime unless it is infinite.
// The aircraft that carries the launcher (its root object) owns the projectiles, so hits are
// credited to it. Leans on engine/core, engine/audio and object_pool.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/quaternion.h"
#include "engine/core/ref.h"
#include "engine/core/texture.h"

namespace kits {

class WeaponLauncher : public engine::Component {
  OUTPOST_COMPONENT(WeaponLauncher, engine::Component)

 public:
  WeaponLauncher() = default;
  WeaponLauncher(const WeaponLauncher&) = default;

  // [SECTION] Scene settings
  std::shared_ptr<engine::Texture> Icon;        // drawn by the HUD
  engine::Ref<engine::GameObject> Missile;      // projectile template (a Projectile on it)
  engine::Ref<engine::GameObject> Muzzle;       // flash template copied at every shot, optional
  std::vector<std::string> TargetTag{"Enemy"};  // what seekers lock onto
  bool Seeker = false;                          // hand the projectile a target to home on
  float DistanceLock = 800;                     // seeker range
  float AimDirection = 0.8f;                    // seeker cone: least cosine off the nose
  float FireRate = 0.1f;                        // seconds between shots
  float Spread = 0.0f;                          // random turn of each round, degrees
  int NumBullet = 1;                            // rounds per shot
  bool InfinityAmmo = false;
  int Ammo = 100;
  int AmmoMax = 100;
  float ReloadTime = 3;  // seconds from empty to full
  // Guns: a target this many degrees off the muzzle or closer gets the rounds aimed where it
  // will be when they arrive (0: straight along the muzzle).
  float AimAssist = 0;
  std::shared_ptr<engine::AudioClip> SoundGun;  // played at every shot

  // [SECTION] State
  bool OnActive = false;                   // the controller's current weapon
  engine::Ref<engine::GameObject> Owner;   // the carrying aircraft (the root object at start)
  engine::Ref<engine::GameObject> Target;  // the seeker's last lock

  // Fires when the fire rate and ammunition allow; one shot of NumBullet rounds.
  void Shoot();
  // Reload elapsed so far, 0..1; 0 when not reloading.
  float ReloadingProcess() const;
  bool Reloading() const;

  void Awake() override;
  void Update() override;
  static void Reflect(engine::Reflector<WeaponLauncher>& r);

 private:
  // The nearest target within the cone (least cosine) and range, or null.
  engine::GameObject* Seek(float cone, float range) const;
  engine::Quaternion Aim(const engine::Vector3& carry) const;
  double nextShot_ = 0;
  double reloadStart_ = -1;  // scaled time the reload began; negative when none
};

}  // namespace kits
