/*
 * Assembles a complete air battle in the scene from one BattleSetup. SetupFor turns a battle kind
 * into settings; BuildBattle then lays out the world, makes the templates and places rules,
 * player, camera, enemies, spawners, defences and clouds. The order matters: effects come before
 * the rounds and the missile that refer to them, and these come before the aircraft that fire
 * them. Player and enemy fighters share one routine, but the player goes live into the scene while
 * the enemy becomes a template to copy.
 */
#include "scenes/air/air_battle.h"

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/air_combat/ai_controller.h"
#include "game/air_combat/ai_finder_pool.h"
#include "game/air_combat/battle_props.h"
#include "game/air_combat/camera_sway.h"
#include "game/air_combat/flight_on_dead.h"
#include "game/air_combat/flight_on_hit.h"
#include "game/air_combat/flight_view.h"
#include "game/air_combat/game_manager.h"
#include "game/air_combat/game_ui.h"
#include "game/air_combat/indicator.h"
#include "game/air_combat/player_controller.h"
#include "game/air_combat/player_manager.h"
#include "game/air_combat/spawners.h"
#include "game/air_combat/wheel.h"
#include "game/monetisation/ads_script.h"
#include "kits/aircraft_weapons/explosion.h"
#include "kits/aircraft_weapons/projectile.h"
#include "kits/aircraft_weapons/weapon_controller.h"
#include "scenes/air/air_art.h"
#include "scenes/air/air_defences.h"
#include "scenes/air/air_effects.h"
#include "scenes/air/air_structures.h"
#include "scenes/air/air_world.h"
#include "scenes/air/engine_glow.h"

namespace outpost::air {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace sk = SkyraidKit;

namespace {

// The templates the battle copies, kept under an inactive root so they never play.
struct Templates {
  // Only this root is switched off here, not the templates one by one, so a copy placed outside it
  // is not held back. The struct holds plain pointers: copying it does not copy the objects.
  GameObject* root = nullptr;
  GameObject *round = nullptr, *enemyRound = nullptr, *missile = nullptr;
  GameObject *fireball = nullptr, *spark = nullptr, *muzzle = nullptr, *puff = nullptr;
  GameObject *smoke = nullptr, *soot = nullptr, *flame = nullptr;  // behind damaged aircraft
};

// Moves g under the inactive root, keeping its local placement, and returns it so that the call
// can wrap a creation. The root must exist already.
GameObject* Keep(Templates& t, GameObject* g) {
  g->transform()->SetParent(t.root->transform(), false);
  return g;
}

GameObject* Round(Templates& t, const BattleSetup& s, Color glow, int damage) {
  const float speed = s.lasers ? 800 : 700;
  return GunRound(t.root, s.lasers, glow, damage, speed, 1.5f * speed, t.spark);
}

Templates MakeTemplates(const BattleSetup& s) {
  Templates t;
  t.root = GameObject::Create("Templates");
  t.root->SetActive(false);
  t.fireball = Keep(t, Fireball(s.fire));
  t.spark = Keep(t, HitSpark(s.round));
  t.muzzle = Keep(t, MuzzleFlash(s.round));
  t.puff = Keep(t, SmokePuff(s.battle == Battle::StarFighter ? Color{0.45f, 0.65f, 0.9f, 1}
                                                             : Color{0.85f, 0.85f, 0.85f, 1}));
  t.smoke = Keep(t, SmokePuff({0.55f, 0.54f, 0.52f, 1}));
  t.soot = Keep(t, SmokePuff({0.07f, 0.06f, 0.05f, 1}));
  t.flame = Keep(t, FirePuff(s.fire));
  t.round = Round(t, s, s.round, 12);
  t.enemyRound = Round(t, s, s.enemyRound, s.difficulty.roundDamage);
  // Takes the fireball and puff made above. Its damage of 160 exceeds each enemy hit point figure
  // that SetupFor writes (140, 80 and 120).
  t.missile = HomingMissile(
      t.root, {.damage = 160, .speed = 260, .turnRate = 75, .proximity = 9, .lifeTime = 6},
      t.fireball, t.puff);
  return t;
}

// Grey smoke below 60 % of the hit points; flames and black smoke below 30 %.
void DamageEffects(GameObject* root, const BattleSetup& s, const Templates& t, int hp) {
  GameObject* smoke = GameObject::Create("Smoke", root->transform());
  smoke->transform()->SetLocalPosition({0, 0.4f, -2.5f});
  auto* trail = smoke->AddComponent<kits::SmokeTrail>();
  trail->Puff = t.smoke;
  trail->Spacing = 7;
  trail->Carry = 0.55f;
  smoke->SetActive(false);
  // Groups the flame cluster, the soot and the flame trail, so that switching this one object
  // turns all three on or off.
  GameObject* fire = GameObject::Create("Fire", root->transform());
  fire->transform()->SetLocalPosition({0.9f, 0.3f, -0.5f});
  GameObject* flames = FlameCluster(s.fire);
  flames->transform()->SetParent(fire->transform(), false);
  flames->AddComponent<sk::Wheel>()->Axis = {0, 0, 900};  // flickers
  auto* soot = fire->AddComponent<kits::SmokeTrail>();
  soot->Puff = t.soot;
  soot->Spacing = 6;
  soot->Carry = 0.55f;
  GameObject* licks = GameObject::Create("Flames", fire->transform());
  auto* flameTrail = licks->AddComponent<kits::SmokeTrail>();
  flameTrail->Puff = t.flame;
  flameTrail->Spacing = 4;
  flameTrail->Carry = 0.8f;
  fire->SetActive(false);
  auto* decay = root->AddComponent<sk::DamageDecay>();
  // Both lists run in step: smoke goes with the first limit, fire with the second. Multiplying
  // before dividing matters in whole numbers: 140 hit points give 84 and 42, whereas 6 / 10 taken
  // first would be 0.
  decay->DamageLowerThan = {hp * 6 / 10, hp * 3 / 10};
  decay->DecayObject = {smoke, fire};
}

// What player and enemy fighters share: body, collider, flight model, crash damage, weapons,
// smoke and fire when damaged.
GameObject* Fighter(const BattleSetup& s, const Templates& t, bool player) {
  GameObject* root = GameObject::Create(player ? "PlayerFighter" : "EnemyFighter");
  root->tag = player ? "Player" : "Enemy";
  GameObject* body = FighterBody(s.battle, player);
  body->transform()->SetParent(root->transform(), false);
  auto* rb = root->AddComponent<engine::Rigidbody>();
  rb->SetMass(1200);
  rb->SetUseGravity(s.gravity);
  // Keeps collisions from setting the aircraft spinning.
  rb->SetFreezeRotation(true);
  const bool saucer = s.battle == Battle::StarFighter && !player;
  root->AddComponent<engine::BoxCollider>()->SetSize(saucer ? Vector3{9, 2, 9}
                                                            : Vector3{10, 2.2f, 13});
  auto* f = root->AddComponent<sk::FlightSystem>();
  // Set before DamageEffects at the end, which works out its limits from this value.
  f->HP = player ? s.playerHP : s.enemyHP;
  f->Effect = t.fireball;
  auto* hit = root->AddComponent<sk::FlightOnHit>();
  hit->Tag = {"Scene", "Turret"};
  hit->SoundOnHit = {GetAirSounds().crash};
  const AirSounds& sounds = GetAirSounds();
  kits::WeaponLauncher* gun = AddLauncher(root, "Guns", {0, -0.3f, 7.5f});
  // Missile takes whatever a launcher fires: gun rounds here, the homing missile on the second
  // launcher.
  gun->Missile = player ? t.round : t.enemyRound;
  gun->Muzzle = t.muzzle;
  gun->Icon = GetHudArt().gunIcon;
  gun->SoundGun = s.lasers ? sounds.laser : sounds.gun;
  // Sits on the launcher's own object, apart from the engine loop that MakePlayer puts on the
  // root.
  gun->gameObject()->AddComponent<engine::AudioSource>()->playOnAwake = false;
  if (player) {
    gun->FireRate = 0.07f;
    gun->Spread = 0.5f;
    gun->AimAssist = 9;
    gun->TargetTag = {"Enemy", "Turret"};
    gun->DistanceLock = 900;
    gun->Ammo = gun->AmmoMax = 240;
    gun->ReloadTime = 2.5f;
    kits::WeaponLauncher* missiles = AddLauncher(root, "Missiles", {0, -1.1f, 1.5f});
    missiles->Missile = t.missile;
    missiles->Seeker = true;
    missiles->TargetTag = {"Enemy"};  // air to air: the guns are for the ground
    missiles->DistanceLock = 1400;
    missiles->AimDirection = 0.8f;
    missiles->FireRate = 0.7f;
    missiles->Ammo = missiles->AmmoMax = 6;
    missiles->ReloadTime = 8;
    missiles->Icon = GetHudArt().missileIcon;
    missiles->SoundGun = sounds.missile;
  } else {
    // Enemy guns follow the difficulty, while the player's values above are the same in every
    // battle.
    gun->FireRate = s.difficulty.gunFireRate;
    gun->Spread = s.difficulty.gunSpread;
    gun->AimAssist = s.difficulty.gunAimAssist;
    gun->DistanceLock = 700;
    gun->InfinityAmmo = true;
    gun->TargetTag = {"Player"};
  }
  root->AddComponent<kits::WeaponController>();
  // Looked up by name, so a body without a propeller is simply left as it is.
  if (engine::Transform* prop = body->transform()->Find("Propeller"))
    prop->gameObject()->AddComponent<sk::Wheel>()->Axis = {0, 0, 1800};
  // Turns the saucer's hull alone. The collider and flight model sit on the root, so they do not
  // spin with it.
  if (s.battle == Battle::StarFighter && !player)
    body->transform()->Find("Airframe")->gameObject()->AddComponent<sk::Wheel>()->Axis = {0, 90, 0};
  root->AddComponent<EngineGlow>();
  DamageEffects(root, s, t, f->HP);
  return root;
}

// Puts the player live into the scene, on the runway or already in the air, and adds to the shared
// fighter what only the player has: the pilot's controls, engine sound, cockpit camera and target
// display.
void MakePlayer(const BattleSetup& s, const Templates& t, const Airfield& field) {
  GameObject* root = Fighter(s, t, true);
  if (s.onRunway)
    root->transform()->SetPosition(field.runwayStart + Vector3{0, 1.15f, 0});
  else
    root->transform()->SetPosition({0, 320, -600});
  root->AddComponent<sk::PlayerDead>();
  root->AddComponent<sk::Plane_Player>();
  auto* engineSound = root->AddComponent<engine::AudioSource>();
  engineSound->clip = GetAirSounds().engine;
  engineSound->loop = true;
  engineSound->volume = 0.35f;

  // The cockpit view, off until the player switches to it. It hangs from the aircraft itself,
  // so it sways with the aircraft's speed and turns.
  engine::Transform* mount = root->transform()->Find("Aircraft/Cockpit");
  // Converts the eye point from the mount's space to the world and back into the aircraft's own
  // space, because the camera hangs from the root and not from the mount. The result holds
  // wherever the aircraft stands or points. A body without that path gets a fixed point.
  const Vector3 eyes =
      mount ? root->transform()->InverseTransformPoint(mount->TransformPoint({0, 0.45f, -0.4f}))
            : Vector3{0, 1.3f, 1.5f};
  GameObject* cockpit = GameObject::Create("CockpitCamera", root->transform());
  cockpit->transform()->SetLocalPosition(eyes);
  cockpit->AddComponent<sk::CameraSway>();
  auto* cam = cockpit->AddComponent<engine::Camera>();
  cam->fieldOfView = 70;
  cam->nearClipPlane = 0.25f;
  cam->farClipPlane = 5000;
  // Camera and listener both start off, leaving the follow camera's pair as the live one.
  cam->SetEnabled(false);
  cockpit->AddComponent<engine::AudioListener>()->SetEnabled(false);

  const HudArt& art = GetHudArt();
  auto setUp = [&](sk::Indicator* in) {
    // Tags and pictures are listed in the same order: enemy bracket, turret diamond, repair cross.
    // Add or move entries in both.
    in->TargetTag = {"Enemy", "Turret", "Repair"};
    in->NavTexture = {art.marker, art.turretMarker, art.repairMarker};
    in->Crosshair = art.crosshair;
    in->Crosshair_in = art.crosshairIn;
    in->DistanceSee = 1500;
  };
  sk::Indicator* chase = root->AddComponent<sk::Indicator>();
  setUp(chase);
  // Has to come after setUp, which would fill Crosshair_in again.
  if (s.modernHud) {
    // The cockpit gets the horizon display; the plain indicator keeps the chase view's.
    chase->Crosshair_in = nullptr;
    auto* modern = root->AddComponent<sk::ModernIndicator>();
    setUp(modern);
    modern->HlineTexture = art.horizon;
    modern->HlineStepTexture = art.ladder;
  }
  root->AddComponent<sk::PlayerManager>();
  auto* pilot = root->AddComponent<sk::PlayerController>();
  pilot->skin = art.skin;
  pilot->ShowHowto = true;
}

// Builds the fighter that the opening flight and the spawners copy. It is moved under the inactive
// root before the AI is added, so the template itself does not take part in the battle. A change
// made here reaches all enemy aircraft.
GameObject* EnemyTemplate(const BattleSetup& s, Templates& t) {
  GameObject* root = Keep(t, Fighter(s, t, false));
  root->AddComponent<sk::EnemyDead>();
  root->AddComponent<sk::Plane_AI>();
  auto* ai = root->AddComponent<sk::AIController>();
  ai->TargetTag = {"Player"};
  ai->TimeToLock = s.difficulty.timeToLock;
  ai->AttackDirection = s.difficulty.attackDirection;
  ai->AttackRate = s.difficulty.attackRate;
  // Matches the DistanceLock of 700 that Fighter gives the enemy gun; change both together.
  ai->DistanceAttack = 700;
  ai->FlyDistance = 1100;
  // Rays long enough to see the ground with time to pull up at full speed.
  ai->AvoidChackDistance = 250;
  auto* f = root->GetComponent<sk::FlightSystem>();
  // The difficulties set 52 to 58, which leaves room below the maximum of 70.
  f->Speed = s.difficulty.enemySpeed;
  f->SpeedMax = 70;
  return root;
}

GameObject* CloudTemplate(const BattleSetup& s, Templates& t) {
  GameObject* c = Keep(t, CloudBody(3, s.cloud));
  c->tag = "Cloud";
  c->transform()->SetLocalScale({6, 6, 6});
  return c;
}

void Cameras(const Airfield& field, const BattleSetup& s) {
  GameObject* cam = GameObject::Create("FollowCamera");
  cam->tag = "MainCamera";
  // Repeats the airborne start from MakePlayer, so the two must change together. In the air the
  // camera begins at (0, 326, -614), 6 above and 14 behind the aircraft.
  const Vector3 start = s.onRunway ? field.runwayStart : Vector3{0, 320, -600};
  cam->transform()->SetPosition(start + Vector3{0, 6, -14});
  auto* c = cam->AddComponent<engine::Camera>();
  c->fieldOfView = 60;
  c->nearClipPlane = 0.5f;
  c->farClipPlane = 5000;
  cam->AddComponent<engine::AudioListener>();
  cam->AddComponent<sk::FlightView>();
}

}  // namespace

// Returns the enemy and ground defence figures of a battle. Fields are named in the order the
// struct declares them, as the language demands, and one left out would take the struct's default.
Difficulty DifficultyOf(Battle battle) {
  switch (battle) {
    case Battle::Classic:  // forgiving: they must line up well, fire seldom and wide, wake late
      // The scales differ in direction: from Classic to Modern attackRate rises from 50 to 90
      // while gunFireRate falls from 0.25 to 0.14.
      return {.attackRate = 50,
              .attackDirection = 0.7f,
              .timeToLock = 4,
              .gunAimAssist = 10,
              .gunSpread = 1.6f,
              .gunFireRate = 0.25f,
              .roundDamage = 10,
              .enemySpeed = 52,
              .turrets = 6,
              .turretHP = 120,
              .turretFireRate = 0.4f,
              .turretSpread = 3,
              .turretAimAssist = 5,
              .turretDamage = 7,
              .turretDelay = 20,
              .turretRange = 700,
              .samSites = 0,
              .repairFill = 150};
    case Battle::Modern:  // sharp: they fire from wide angles, often and true, and lock at once
      return {.attackRate = 90,
              .attackDirection = 0.55f,
              .timeToLock = 1,
              .gunAimAssist = 14,
              .gunSpread = 0.8f,
              .gunFireRate = 0.14f,
              .roundDamage = 16,
              .enemySpeed = 58,
              .turrets = 8,
              .turretHP = 200,
              .turretFireRate = 0.3f,
              .turretSpread = 1.8f,
              .turretAimAssist = 7,
              .turretDamage = 6,
              .turretDelay = 8,
              .turretRange = 900,
              .samSites = 3,
              .repairFill = 100};
    // The pilots share Classic's attack direction and speed; the added pressure comes from
    // surface-to-air sites and from the second spawner in SetupFor.
    case Battle::Invasion:
      return {.attackRate = 60,
              .attackDirection = 0.7f,
              .timeToLock = 2,
              .gunAimAssist = 10,
              .gunSpread = 1.5f,
              .gunFireRate = 0.2f,
              .roundDamage = 14,
              .enemySpeed = 52,
              .turrets = 8,
              .turretHP = 160,
              .turretFireRate = 0.35f,
              .turretSpread = 2,
              .turretAimAssist = 8,
              .turretDamage = 7,
              .turretDelay = 12,
              .turretRange = 900,
              .samSites = 2,
              .repairFill = 120};
    case Battle::StarFighter:
      return {.attackRate = 70,
              .attackDirection = 0.65f,
              .timeToLock = 2,
              .gunAimAssist = 11,
              .gunSpread = 1.2f,
              .gunFireRate = 0.2f,
              .roundDamage = 14,
              .enemySpeed = 56,
              .turrets = 6,
              .turretHP = 180,
              .turretFireRate = 0.35f,
              .turretSpread = 1.5f,
              .turretAimAssist = 8,
              .turretDamage = 7,
              .turretDelay = 10,
              .turretRange = 900,
              .samSites = 0,
              .repairFill = 120};
  }
  // Reached only by a value outside the four battles; it yields the struct's defaults.
  return {};
}

// Starts from the defaults of BattleSetup and writes only what differs, so Classic is those
// defaults plus its difficulty. Changing a default therefore alters Classic and each battle that
// does not set that field.
BattleSetup SetupFor(Battle battle) {
  BattleSetup s;
  s.battle = battle;
  s.difficulty = DifficultyOf(battle);
  switch (battle) {
    case Battle::Classic:
      break;
    case Battle::Modern:
      s.modernHud = true;
      s.playerHP = 700;
      s.enemyHP = 140;
      s.enemiesEach = 6;
      s.cloudCount = 14;
      break;
    case Battle::Invasion:
      s.onRunway = false;
      s.playerHP = 900;
      s.enemyHP = 80;
      s.spawners = 2;
      s.enemiesEach = 6;
      s.spawnEvery = 2.5f;
      s.enemyRound = {0.6f, 1.0f, 0.3f, 1};
      s.cloud = {0.80f, 0.82f, 0.86f, 1};
      s.cloudCount = 34;
      break;
    case Battle::StarFighter:
      s.onRunway = false;
      s.gravity = false;
      s.playerHP = 800;
      s.enemyHP = 120;
      s.enemiesEach = 7;
      s.lasers = true;
      s.round = {0.35f, 0.8f, 1.0f, 1};
      s.enemyRound = {1.0f, 0.25f, 0.2f, 1};
      s.fire = {0.55f, 0.75f, 1.0f, 1};
      s.clouds = false;
      break;
  }
  return s;
}

// Hides both top banners, or does nothing when no ads object exists, so a battle also starts
// without one.
void ClearTopBanners() {
  if (!AdsScript::instance) return;
  AdsScript::instance->HideTopLeftBanner();
  AdsScript::instance->HideTopRightBanner();
}

// Builds the battle into the current scene. The world comes first because it yields the airfield
// that places player, camera and defences. The Templates struct ends with this call, but its
// objects stay in the scene for the components that refer to them.
void BuildBattle(const BattleSetup& s) {
  ClearTopBanners();
  const Airfield field = BuildWorld(s.battle);
  Templates t = MakeTemplates(s);

  GameObject* rules = GameObject::Create("GameManager");
  rules->AddComponent<sk::GameManager>();
  auto* ui = rules->AddComponent<sk::GameUI>();
  ui->skin = GetHudArt().skin;
  ui->Logo = GetHudArt().emblem;
  GameObject::Create("AIManager")->AddComponent<sk::AIFinderPool>();
  GameObject* centre = GameObject::Create("BattleCenter");
  centre->transform()->SetPosition({0, 100, 400});
  centre->AddComponent<sk::BattleCenter>()->FixedFloor = true;

  MakePlayer(s, t, field);
  Cameras(field, s);

  GameObject* enemy = EnemyTemplate(s, t);
  // The battle opens with a flight of three coming in at the airfield; the spawners reinforce.
  for (int k = 0; k < 3; ++k) {
    // side runs -1, 0, 1, which makes a wedge: the leader at (0, 300, 1200) and the wingmen at
    // (-90, 325, 1280) and (90, 325, 1280), all turned 180 degrees to face back along z.
    const float side = static_cast<float>(k - 1);
    GameObject* e = engine::Instantiate(
        enemy, {side * 90, 300 + 25 * std::fabs(side), 1200 + 80 * std::fabs(side)},
        Quaternion::Euler(8, 180, 0));
    e->tag = "Enemy";
  }
  for (int k = 0; k < s.spawners; ++k) {
    GameObject* at = GameObject::Create("EnemySpawner");
    // A single spawner stands in the middle; with two, the first goes to x = -450 and the second
    // to 450. Any further one would land on the second's spot.
    const float side = s.spawners == 1 ? 0.0f : (k == 0 ? -1.0f : 1.0f);
    // High over the far side: they pass beyond it and come back down at the airfield.
    at->transform()->SetPosition({side * 450, 480, 750});
    auto* spawner = at->AddComponent<sk::EnemySpawner>();
    spawner->Objectman = {enemy};
    // Each spawner gets the figure for all of them together, not its own share: in Invasion 6 * 2
    // = 12 for both.
    spawner->enemyCount = s.enemiesEach * s.spawners;
    spawner->timeSpawn = s.spawnEvery;
    spawner->radius = 60;
  }
  // Hands the aircraft's effect templates on to the defences, so no second set is built.
  DefenceArt defenceArt;
  defenceArt.templates = t.root;
  defenceArt.fireball = t.fireball;
  defenceArt.spark = t.spark;
  defenceArt.muzzle = t.muzzle;
  defenceArt.trail = t.puff;
  BuildDefences(s, defenceArt, field);
  BuildRepairRings(s);
  if (s.clouds) {
    GameObject* at = GameObject::Create("CloudSpawner");
    at->transform()->SetPosition({0, 240, 400});
    auto* clouds = at->AddComponent<sk::Spawner>();
    // The cloud template is made only when the battle has clouds, and it joins the others under
    // the inactive root.
    clouds->Objectman = CloudTemplate(s, t)->transform();
    clouds->enemyCount = static_cast<float>(s.cloudCount);
    clouds->timeSpawnMax = 1;
    clouds->radian = 1500;
  }
  // Templates last: scenario targets such as FlightSystem.HP then name the player.
  t.root->transform()->SetAsLastSibling();
}

// Entry points without arguments, one per battle; what sets the battles apart belongs in SetupFor
// and DifficultyOf.
void BuildClassic() { BuildBattle(SetupFor(Battle::Classic)); }
void BuildModern() { BuildBattle(SetupFor(Battle::Modern)); }
void BuildInvasion() { BuildBattle(SetupFor(Battle::Invasion)); }
void BuildStarFighter() { BuildBattle(SetupFor(Battle::StarFighter)); }

}  // namespace outpost::air
