// The grenades. GrenadeWeapon, on the weapon object, throws one off-hand (the gun stays in
// hand and lowers meanwhile) while any are left, counts them down into "gernade" and the
// mission's label, and hands the thrown body its fuse and blast. Grenade is the thrown body:
// it bounces, and when its fuse burns down it explodes, hurting everything within its radius
// with a linear fall-off from the centre (a hit flagged as an explosion), throwing bodies about
// and shaking the player's view by how near it went off. Leans on engine/physics, FPSPlayer
// and PlayerMission.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"
#include "kits/fps/player_mission.h"

namespace kits::fps {

class FPSPlayer;
class WeaponSwitcher;

struct BlastSettings {
  float damage = 220;  // at the centre
  float radius = 7;    // nothing beyond
  float force = 14;    // impulse on bodies at the centre
};

class GrenadeWeapon : public engine::Component {
  OUTPOST_COMPONENT(GrenadeWeapon, engine::Component)

 public:
  // [SECTION] Scene-set
  engine::Ref<WeaponSwitcher> switcher;
  engine::Ref<FPSPlayer> player;
  float throwSpeed = 15;
  float throwLift = 4;      // extra upward speed
  float throwDelay = 0.3f;  // wind-up before it leaves the hand
  float throwTime = 0.85f;  // the whole off-hand throw
  float fuse = 3;           // seconds from the throw to the bang
  BlastSettings blast;
  std::string countKey = keys::kGrenades;  // where the count is kept ("": nowhere)

  // [SECTION] Runtime
  int count = 0;  // grenades left
  int thrown = 0;
  engine::Ref<engine::GameObject> lastGrenade;

  // Throws one off-hand if any are left and no throw is under way.
  void Throw();
  // Sets the count; store: also write it to "gernade" and the mission's label.
  void SetCount(int n, bool store);

  static void Reflect(engine::Reflector<GrenadeWeapon>& r);

 private:
  engine::Coroutine ThrowRoutine();
};

class Grenade : public engine::Component {
  OUTPOST_COMPONENT(Grenade, engine::Component)

 public:
  float fuse = 3;
  BlastSettings blast;
  engine::Ref<engine::GameObject> thrower;  // the player's root
  engine::Ref<FPSPlayer> player;            // shaken and marked by the blast
  bool exploded = false;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void Explode();
  static void Reflect(engine::Reflector<Grenade>& r);

  // Builds a live grenade body at a point (a sphere with a rigid body).
  static Grenade* Spawn(const engine::Vector3& at, const engine::Vector3& velocity);

 private:
  float age_ = 0;
  float lastBounce_ = -1;
};

// Hurts and pushes what lies within the blast around point; returns how many took damage.
int Blast(const engine::Vector3& point, const BlastSettings& blast, engine::GameObject* attacker);

}  // namespace kits::fps
