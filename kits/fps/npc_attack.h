// NPCAttack: a soldier's weapon, on the soldier's root beside its brain. Fire starts a burst:
// the first shot goes at once from the soldier's eye towards where it last saw its target
// (not while reloading or within the fire-rate interval), the rest follow one per interval,
// burstShots plus a random extra of up to randomShots, as long as the target is alive. Each
// shot is a ray through the physics world in a cone that opens with the distance to the aim
// point; what it strikes hears of it through IDamageable, with the soldier as the attacker.
// The magazine empties and reloads; every shot has a muzzle flash, a sound and a tracer, and
// a puff of dust where it strikes (the soldier's own tracer and puff, used again and again).
// A mission's soldier gun derives from it to set the damage of a bullet and to hold fire.
// Leans on NPCBrain, engine/physics and the kit's combat effects and sounds.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"

namespace kits::fps {

class NPCBrain;

class NPCAttack : public engine::Component {
  OUTPOST_COMPONENT(NPCAttack, engine::Component)

 public:
  // [SECTION] Scene-set
  float damage = 8;  // per bullet
  float range = 200;
  float force = 2;                   // impulse given to a loose body struck
  float fireRate = 0.12f;            // seconds between the shots of a burst
  int burstShots = 3;                // shots per burst ...
  int randomShots = 2;               // ... plus up to this many more
  float inaccuracy = 1.5f;           // full cone of a shot in degrees, close up ...
  float inaccuracyPerMetre = 0.18f;  // ... opening by this much per metre to the aim point
  int bulletsPerClip = 30;
  float reloadTime = 2.2f;
  int hitMask = 0;                              // 0: what soldiers see (level, player, soldiers)
  engine::Ref<engine::Transform> muzzle;        // where tracers start; the eye when absent
  engine::Ref<engine::GameObject> muzzleFlash;  // shown for a blink per shot
  engine::Ref<engine::AudioSource> audio;       // gunfire; positioned
  std::shared_ptr<engine::AudioClip> fireSound, reloadSound;
  bool tracers = true;

  // [SECTION] Runtime
  int bulletsLeft = 30;
  bool reloading = false;
  float reloadEndTime = 0;
  float lastShotTime = -10;
  int burstLeft = 0;  // shots still to come in this burst
  int shotsFired = 0;
  int hits = 0;  // shots that struck something alive

  // The fire operation.
  void Fire();
  // Damage of the next bullet and whether fire is held: a mission's gun sets them.
  virtual float ShotDamage() const { return damage; }
  virtual bool HoldFire() const { return false; }

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Reflect(engine::Reflector<NPCAttack>& r);

 private:
  bool CanShoot(float now) const;
  void Shoot();
  void Reload();
  NPCBrain* Brain();
  void ShowFlash(bool on);
  void ShowTracer(const engine::Vector3& from, const engine::Vector3& to, float now);
  void ShowPuff(const engine::Vector3& at, const engine::Vector3& normal, float now);
  void FadeEffects(float now);

  engine::Ref<NPCBrain> brain_;
  float nextShotTime_ = 0;
  float flashUntil_ = 0;
  // The soldier's tracer and dust puff, made on the first shot and shown again for each.
  engine::Ref<engine::GameObject> tracer_, puff_;
  float tracerUntil_ = 0, puffSince_ = -10;
};

}  // namespace kits::fps
