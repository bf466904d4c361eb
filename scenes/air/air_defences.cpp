/*
 * Builds a battle's ground defences and repair rings, once, while the scene is being made.
 * BuildDefences first makes one set of round and missile templates, then hands it to the layout
 * for the battle: a ring round the airport, the invaders' base or the orbital platform. The
 * layouts get armed turrets from Turret and stand them with Place, so the turrets in a battle
 * share the same ammunition templates and differ only in position and in whether they carry a
 * missile rack. Repair rings are built separately and need no templates.
 */
#include "scenes/air/air_defences.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/model_parts.h"
#include "game/air_combat/ai_look.h"
#include "game/air_combat/battle_props.h"
#include "game/air_combat/flight_on_dead.h"
#include "game/air_combat/wheel.h"
#include "kits/aircraft_weapons/explosion.h"
#include "kits/aircraft_weapons/projectile.h"
#include "kits/aircraft_weapons/weapon_controller.h"
#include "scenes/air/air_art.h"
#include "scenes/air/air_effects.h"
#include "scenes/air/air_materials.h"
#include "scenes/air/air_structures.h"
#include "scenes/air/runway_grace.h"

namespace outpost::air {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace sk = SkyraidKit;

namespace {

constexpr int kTurretScore = 150;
constexpr int kIgnoreRaycastLayer = 2;  // computer pilots' rays pass through repair rings

// What the turrets of one battle have in common. shared points at the caller's DefenceArt, so a
// TurretArt must not outlive the BuildDefences call that made it. A null missile means the battle
// has no missile sites.
struct TurretArt {
  const DefenceArt* shared = nullptr;
  GameObject* round = nullptr;
  GameObject* missile = nullptr;
};

// Makes the templates under art.templates, which must not be null. GunRound turns range and speed
// into a lifetime, so a range of 800 gives an ordinary round 800 / 600 = 1.33 and a laser bolt 800
// / 750 = 1.07.
TurretArt MakeTurretArt(const BattleSetup& s, const DefenceArt& art) {
  TurretArt t;
  t.shared = &art;
  const Difficulty& d = s.difficulty;
  t.round = GunRound(art.templates, s.lasers, s.enemyRound, d.turretDamage, s.lasers ? 750 : 600,
                     d.turretRange, art.spark);
  if (d.samSites > 0) {
    // Slower and less nimble than the player's own, so a hard turn shakes them off.
    t.missile = HomingMissile(
        art.templates, {.damage = 70, .speed = 190, .turnRate = 42, .proximity = 7, .lifeTime = 7},
        art.fireball, art.trail);
  }
  return t;
}

// The settings cannon and rack share: both hunt the player and never run dry. The launcher is a
// child of the head, so it turns with it.
kits::WeaponLauncher* Launcher(GameObject* head, const char* name, Vector3 at) {
  kits::WeaponLauncher* l = AddLauncher(head, name, at);
  l->TargetTag = {"Player"};
  l->InfinityAmmo = true;
  return l;
}

// Flames and a column of smoke over a damaged turret.
GameObject* Burning(GameObject* turret, Color fire) {
  GameObject* g = GameObject::Create("Burning", turret->transform());
  // Switched off before the flames and smoke are added, so an undamaged turret shows neither; it
  // is handed to DamageDecay in Turret.
  g->SetActive(false);
  GameObject* flames = FlameCluster(fire);
  flames->transform()->SetParent(g->transform(), false);
  flames->transform()->SetLocalPosition({0.6f, 4.2f, -0.8f});
  flames->transform()->SetLocalRotation(Quaternion::Euler(-80, 0, 0));
  flames->transform()->SetLocalScale({1.6f, 1.6f, 1.6f});
  flames->AddComponent<sk::Wheel>()->Axis = {0, 0, 700};  // flickers
  // The mesh is built on the first call and shared by later turrets. The puffs grow and drift
  // sideways as they climb: the first is 2.6 across at height 7, the sixth 2.6 + 5 * 0.9 = 7.1
  // across at height 23.
  static const auto plume = [] {
    engine::PartBuilder p(1);
    for (int k = 0; k < 6; ++k) {
      const float up = static_cast<float>(k);
      p.Sphere(0, {0.6f * std::sin(up * 1.7f) + up * 0.5f, 7 + up * 3.2f, 0.4f * std::cos(up)},
               Vector3::one * (2.6f + up * 0.9f));
    }
    return p.Build("SmokePlume");
  }();
  // Paint leaves its material solid, so the 0.55 alpha needs the transparent flag set by hand.
  auto smoke = Paint({0.12f, 0.11f, 0.10f, 0.55f}, 0, "Smoke");
  smoke->transparent = true;
  engine::AddPart(g->transform(), "Smoke", plume, {smoke});
  return g;
}

// Returns a complete turret that has not been placed yet; the caller has to stand it somewhere. It
// gets a rack only if sam is set and the battle made a missile template.
GameObject* Turret(const BattleSetup& s, const TurretArt& art, bool sam) {
  const Difficulty& d = s.difficulty;
  GameObject* root = TurretBody(s.battle);
  root->tag = "Turret";
  // A little larger than life, so it reads from the air.
  root->transform()->SetLocalScale({1.4f, 1.4f, 1.4f});
  // The centre is half the height, which puts the bottom of the box at the turret's origin. The
  // root's scale applies as well, so the box is 7.5 * 1.4 = 10.5 wide in the world.
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize({7.5f, 5.2f, 7.5f});
  box->SetCenter({0, 2.6f, 0});
  auto* damage = root->AddComponent<kits::DamageManager>();
  damage->HP = d.turretHP;
  damage->Effect = art.shared->fireball;
  root->AddComponent<sk::EnemyDead>()->ScoreAdd = kTurretScore;
  auto* decay = root->AddComponent<sk::DamageDecay>();
  // One threshold goes with one object. The halving is whole-number division: 150 hit points give
  // 75, and 151 would give 75 too.
  decay->DamageLowerThan = {d.turretHP / 2};
  decay->DecayObject = {Burning(root, s.fire)};

  // The body from TurretBody must have a child named "Head", since the result is used unchecked.
  // Launchers, controller and AILook all go on or under it, leaving the root for health and
  // collision.
  GameObject* head = root->transform()->Find("Head")->gameObject();
  kits::WeaponLauncher* cannon = Launcher(head, "Cannon", kTurretMuzzle);
  cannon->Missile = art.round;
  cannon->Muzzle = art.shared->muzzle;
  cannon->FireRate = d.turretFireRate;
  cannon->Spread = d.turretSpread;
  cannon->AimAssist = d.turretAimAssist;
  // The same figure sets how far the rounds fly, so the cannon's lock distance and its reach
  // change together.
  cannon->DistanceLock = d.turretRange;
  cannon->SoundGun = s.lasers ? GetAirSounds().laser : GetAirSounds().cannon;
  auto* sound = cannon->gameObject()->AddComponent<engine::AudioSource>();
  sound->playOnAwake = false;
  sound->spatialBlend = 1;
  sound->maxDistance = 900;
  if (sam && art.missile) {
    kits::WeaponLauncher* rack = Launcher(head, "Rack", {0, 1.6f, 0.6f});
    rack->Missile = art.missile;
    rack->Seeker = true;
    // Kept just inside the missile's reach: 190 speed for a lifetime of 7 covers 1330.
    rack->DistanceLock = 1300;
    rack->AimDirection = 0.85f;
    rack->FireRate = 9;
    rack->SoundGun = GetAirSounds().missile;
  }
  head->AddComponent<kits::WeaponController>();
  auto* look = head->AddComponent<sk::AILook>();
  look->TargetTag = {"Player"};
  look->RandomDelay = d.turretDelay;
  return root;
}

// Sets world position and rotation and leaves the scale alone. upsideDown rolls the object half a
// turn about its own z axis, for turrets hung beneath the platform.
void Place(GameObject* g, Vector3 at, float yaw, bool upsideDown = false) {
  g->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, upsideDown ? 180.0f : 0.0f));
}

// Flak round the airport, on whatever ground is there, holding fire until the player is up.
void AirportRing(const BattleSetup& s, const TurretArt& art, const Airfield& field) {
  auto* grace = GameObject::Create("RunwayGrace")->AddComponent<RunwayGrace>();
  grace->runwayHeight = field.runwayStart.y;
  // With an airborne start there is no take-off to wait for, so the grace is ended before any
  // turret is put under it.
  if (!s.onRunway) grace->Wake();
  const int n = s.difficulty.turrets;
  for (int k = 0; k < n; ++k) {
    // The half step keeps turrets off the axes the ring starts from: with six they stand at 30,
    // 90, 150 degrees and so on. With none the loop does not run, so n is never a zero divisor.
    const float a = (static_cast<float>(k) + 0.5f) * 6.2831853f / static_cast<float>(n);
    // Alternate turrets stand nearer in, and the 0.8 below squeezes the ring along x. The first of
    // six lands about 291 along x and 210 along z from the centre.
    const float r = k % 2 ? 330.0f : 420.0f;
    Vector3 at = field.centre + Vector3(std::cos(a) * r * 0.8f, 0, std::sin(a) * r);
    // Height comes from the ground at this very spot, not from the airfield's centre; the 0.2
    // sinks the foot a little so no gap shows on a slope.
    at.y = field.GroundAt(at.x, at.z) - 0.2f;
    GameObject* turret = Turret(s, art, k < s.difficulty.samSites);
    // Turns the angle round the ring into a yaw that faces outward: 30 degrees becomes -30 + 90 =
    // 60, whose forward direction is (cos 30, sin 30) in x and z.
    Place(turret, at, -a * 57.29578f + 90);
    grace->Guard(turret);
  }
}

// The base has to be placed before the turrets, because their sites are local to it and
// TransformPoint applies its position and 20 degree turn. No RunwayGrace is used here.
void InvaderStronghold(const BattleSetup& s, const TurretArt& art, const Airfield& field) {
  Vector3 pad = field.basePad;
  pad.y = field.GroundAt(pad.x, pad.z);
  GameObject* base = InvaderBase();
  Place(base, pad, 20);
  base->transform()->Find("Dish")->gameObject()->AddComponent<sk::Wheel>()->Axis = {0, 40, 0};
  // The site table limits the count, so asking for more turrets than there are sites leaves out
  // the surplus instead of reading past the end.
  const int n = std::min(s.difficulty.turrets, static_cast<int>(kBaseSites.size()));
  for (int k = 0; k < n; ++k) {
    Vector3 at = base->transform()->TransformPoint(kBaseSites[static_cast<size_t>(k)]);
    at.y = field.GroundAt(at.x, at.z) - 0.2f;
    Place(Turret(s, art, k < s.difficulty.samSites), at, static_cast<float>(k) * 45);
  }
}

// Turrets are put at world positions and not parented to the station, so moving the station later
// would leave them behind. Only the "Ring" child is spun.
void Platform(const BattleSetup& s, const TurretArt& art) {
  GameObject* station = OrbitalPlatform();
  Place(station, {-260, 300, 650}, 15);
  station->transform()->Find("Ring")->gameObject()->AddComponent<sk::Wheel>()->Axis = {0, 5, 0};
  const int n = std::min(s.difficulty.turrets, static_cast<int>(kPlatformSites.size()));
  for (int k = 0; k < n; ++k) {
    const Vector3 site = kPlatformSites[static_cast<size_t>(k)];
    const Vector3 at = station->transform()->TransformPoint(site);
    // A site below the station's own origin is on its underside, so the turret there hangs upside
    // down.
    Place(Turret(s, art, k < s.difficulty.samSites), at, static_cast<float>(k) * 60, site.y < 0);
  }
}

// At yaw 0 the ring is flown through along z, at yaw 90 along x. The zone is a trigger, 40 by 40
// across the opening and 14 deep, so it notices an aircraft without blocking it.
void RepairRing(const BattleSetup& s, Vector3 at, float yaw) {
  GameObject* ring = RepairRingBody({0.35f, 1.0f, 0.45f, 1});
  ring->tag = "Repair";
  ring->layer = kIgnoreRaycastLayer;
  Place(ring, at, yaw);
  auto* zone = ring->AddComponent<engine::BoxCollider>();
  zone->SetSize({40, 40, 14});
  zone->SetIsTrigger(true);
  ring->AddComponent<sk::HealActive>()->HPFill = s.difficulty.repairFill;
  ring->transform()->Find("Ring")->gameObject()->AddComponent<sk::Wheel>()->Axis = {0, 0, 25};
}

}  // namespace

// The templates are made before the switch, so each layout draws on the same set. A new Battle
// value needs its own case here, or it gets no defences.
void BuildDefences(const BattleSetup& s, const DefenceArt& art, const Airfield& field) {
  const TurretArt turretArt = MakeTurretArt(s, art);
  switch (s.battle) {
    case Battle::Classic:
    case Battle::Modern:
      AirportRing(s, turretArt, field);
      break;
    case Battle::Invasion:
      InvaderStronghold(s, turretArt, field);
      break;
    case Battle::StarFighter:
      Platform(s, turretArt);
      break;
  }
}

// Positions are fixed world coordinates and are not checked against the ground, so they have to be
// revisited if the terrain or the platform moves.
void BuildRepairRings(const BattleSetup& s) {
  switch (s.battle) {
    case Battle::Classic:
      RepairRing(s, {0, 120, 540}, 0);  // a gate over the runway's far end, on the climb-out
      RepairRing(s, {-650, 170, 250}, 90);
      break;
    case Battle::Modern:
      RepairRing(s, {0, 140, 1050}, 0);
      break;
    case Battle::Invasion:
      RepairRing(s, {260, 260, 120}, 30);
      RepairRing(s, {-520, 300, 520}, -40);
      break;
    case Battle::StarFighter:
      RepairRing(s, {160, 320, 150}, 0);
      // Shares the platform's x, 300 units beyond it along z and 30 higher.
      RepairRing(s, {-260, 330, 950}, 60);
      break;
  }
}

}  // namespace outpost::air
