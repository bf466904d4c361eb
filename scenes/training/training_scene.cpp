// The "Training" scene: a firing range on flat desert ground with the player at the firing line.
// Ahead, a ladder of pop-up targets from 10 to 60 m; on the left a wall to lean out from with
// targets behind it, hurdles to jump and a lane to sprint; on the right a low roof to crouch
// under, a lower one to crawl under and a grenade pit with targets and loose barrels; at the
// line the bell that raises the targets. A sign by every control. Behind the line, the soldiers
// of training_squad.h. Built around the player kit, the camera rig and the touch controls.
#include "scenes/training/training_scene.h"

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "engine/render/models.h"
#include "engine/render/render_settings.h"
#include "game/camera/view_shake.h"
#include "kits/fps/control_settings.h"
#include "kits/fps/desktop_controls.h"
#include "kits/fps/fps_layers.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/grenade.h"
#include "kits/fps/player_body.h"
#include "kits/fps/player_rig.h"
#include "kits/soldier/humanoid_motion.h"
#include "kits/soldier/soldier_model.h"
#include "kits/touch/touch_layout.h"
#include "scenes/art/props.h"
#include "scenes/common/ground.h"
#include "scenes/common/player_camera.h"
#include "scenes/common/solid.h"
#include "scenes/training/range_targets.h"
#include "scenes/training/training_hud.h"
#include "scenes/training/training_mission.h"
#include "scenes/training/training_signs.h"
#include "scenes/training/training_squad.h"

namespace outpost {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using training::ControlLine;
using training::Sign;

namespace {

constexpr Color kConcrete{0.62f, 0.6f, 0.56f, 1};

GameObject* Slab(const char* name, Vector3 centre, Vector3 size, Color c = kConcrete) {
  GameObject* g = engine::Models::Primitive(engine::PrimitiveType::Cube, c, name);
  g->transform()->SetPosition(centre);
  g->transform()->SetLocalScale(size);
  g->AddComponent<engine::BoxCollider>();
  return g;
}

void Ground() {
  engine::RenderSettings::Reset();
  engine::RenderSettings::fog = true;
  engine::RenderSettings::fogColor = {0.86f, 0.80f, 0.70f, 1};
  engine::RenderSettings::fogDensity = 0.005f;
  engine::RenderSettings::skyHorizonColor = {0.90f, 0.84f, 0.72f, 1};
  engine::RenderSettings::ambientLight = {0.55f, 0.50f, 0.45f, 1};
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(engine::Quaternion::Euler(50, -30, 0));
  auto* light = sun->AddComponent<engine::Light>();
  light->color = {1.0f, 0.95f, 0.85f, 1};
  light->intensity = 1.1f;
  engine::TerrainShape shape = engine::TerrainShape::For(engine::TerrainStyle::Desert);
  shape.size = 260;
  shape.resolution = 105;
  shape.flatRadius = 90;
  shape.hills = 0.5f;
  shape.dunes = 0.3f;
  shape.rim = 16;
  const engine::HeightGrid grid = engine::Terrain::Generate(shape, 11);
  MakeSolid(engine::Models::Terrain(grid, engine::TerrainStyle::Desert), grid);
}

std::vector<engine::Ref<training::PopUpTarget>> Range() {
  std::vector<engine::Ref<training::PopUpTarget>> targets;
  const Vector3 ladder[] = {{-2.5f, 0, 10}, {1.5f, 0, 20}, {-1, 0, 30},
                            {3, 0, 40},     {-3, 0, 50},   {0.5f, 0, 60}};
  for (const Vector3& at : ladder) {
    targets.emplace_back(training::PopUpTarget::Build(at, at.z));
    GameObject* mark =
        Sign(std::to_string(static_cast<int>(at.z)) + " m", {}, at + Vector3{1.2f, 0, 0}, 0);
    mark->transform()->SetLocalScale({0.45f, 0.45f, 0.45f});
  }
  // The firing line: sandbags either side of the lane.
  for (float x : {-4.5f, 4.5f}) Solid(art::Sandbags(5, 2, 0), {x, 0, 2.2f}, 0, {3.6f, 0.75f, 0.9f});
  return targets;
}

void LeftSide(std::vector<engine::Ref<training::PopUpTarget>>& targets) {
  // A wall to lean out from, with targets it hides from a player standing square behind it.
  Slab("LeanWall", {-9, 1.15f, 6.3f}, {3, 2.3f, 0.4f});
  targets.emplace_back(training::PopUpTarget::Build({-6.9f, 0, 22}, 16));
  targets.emplace_back(training::PopUpTarget::Build({-11.1f, 0, 24}, 18));
  // Hurdles to jump and a lane to sprint down.
  for (int i = 0; i < 3; ++i) Slab("Hurdle", {-15, 0.3f, 8.0f + 5.0f * i}, {2.5f, 0.6f, 0.3f});
  for (int i = 0; i < 6; ++i)
    Slab("LaneMark", {-20, 0.05f, 6.0f + 6.0f * i}, {0.4f, 0.1f, 0.4f}, {0.95f, 0.62f, 0.15f, 1});
}

void RightSide(std::vector<engine::Ref<training::PopUpTarget>>& targets) {
  // A low roof to crouch under and a lower one to crawl under.
  Slab("CrouchRoof", {9, 1.45f, 8}, {2.4f, 0.2f, 3});
  for (float x : {7.7f, 10.3f}) Slab("CrouchPost", {x, 0.7f, 8}, {0.2f, 1.4f, 3});
  Slab("CrawlRoof", {13.5f, 0.9f, 8}, {2.4f, 0.2f, 3});
  for (float x : {12.2f, 14.8f}) Slab("CrawlPost", {x, 0.45f, 8}, {0.2f, 0.9f, 3});
  // The grenade pit: a ring of sandbags with targets and loose barrels inside.
  const Vector3 pit{17, 0, 22};
  for (int i = 0; i < 8; ++i) {
    const float a = 45.0f * i;
    const Vector3 at = pit + Vector3{6 * engine::Mathf::Sin(a * engine::Mathf::Deg2Rad), 0,
                                     6 * engine::Mathf::Cos(a * engine::Mathf::Deg2Rad)};
    if (i == 4) continue;  // the gap facing the line
    Solid(art::Sandbags(4, 2, 0.1f), at, a, {3.0f, 0.75f, 0.9f});
  }
  for (const Vector3& d : {Vector3{-1.5f, 0, 1}, Vector3{1.5f, 0, 0.5f}, Vector3{0, 0, 2.5f}})
    targets.emplace_back(training::PopUpTarget::Build(pit + d, 22));
  for (int i = 0; i < 4; ++i) {
    GameObject* barrel = art::Barrel();
    barrel->transform()->SetPosition(pit + Vector3{-2.0f + 1.3f * i, 0, -1.2f});
    auto* box = barrel->AddComponent<engine::BoxCollider>();
    box->SetSize({0.6f, 0.9f, 0.6f});
    box->SetCenter({0, 0.45f, 0});
    barrel->AddComponent<engine::Rigidbody>()->SetMass(20);
  }
}

void Signs() {
  const kits::fps::ControlSettings s = kits::fps::ControlSettings::Load();
  struct Board {
    const char* title;
    std::vector<std::string> lines;
    Vector3 at;
    float yaw;
  };
  const Board boards[] = {
      {"MOVE",
       {"KEYS W A S D", "TOUCH the left stick   PAD left stick", "LOOK mouse, drag, right stick"},
       {-6.5f, 0, 6.5f},
       35},
      {"FIRE AND AIM",
       {ControlLine(s, "Fire1", "FIRE"), ControlLine(s, "Fire2", "AIM (tap)")},
       {6.5f, 0, 6.5f},
       -35},
      {"RELOAD",
       {ControlLine(s, "Reload", "RELOAD"), "the counter shows the magazine"},
       {5, 0, 0.5f},
       -70},
      {"SWITCH WEAPON",
       {ControlLine(s, "Switch Weapon", "SWAP"), "pistol, MP5, AK-47, M4, sniper"},
       {-5, 0, 0.5f},
       70},
      {"LEAN",
       {ControlLine(s, "Lean Left", "< LEAN"), ControlLine(s, "Lean Right", "LEAN >"),
        "stand at the wall's edge"},
       {-7.2f, 0, 4.6f},
       0},
      {"JUMP", {ControlLine(s, "Jump", "JUMP"), "over the hurdles"}, {-13, 0, 5}, 20},
      {"SPRINT",
       {ControlLine(s, "Sprint", "stick fully forward"), "down the marked lane"},
       {-19.5f, 0, 3.5f},
       20},
      {"CROUCH", {ControlLine(s, "Crouch", "CROUCH"), "under the low roof"}, {9, 0, 5.2f}, -10},
      {"PRONE",
       {ControlLine(s, "Prone", "PRONE"), "crawl under the lower one"},
       {13.5f, 0, 5.2f},
       -15},
      {"GRENADE",
       {ControlLine(s, "Grenade", "GRENADE"), "into the pit: 9 to train with"},
       {17, 0, 13},
       -30},
      {"MELEE", {ControlLine(s, "Melee", "MELEE"), "strike with the weapon"}, {10.5f, 0, 3}, -20},
      {"USE",
       {ControlLine(s, "Use", "USE"), "the bell raises the targets"},
       {3.2f, 0, -1.8f},
       -100},
      {"VIEW",
       {ControlLine(s, "Camera", "VIEW"), "tap: first or third person",
        "hold: look around, wheel or +/- zoom"},
       {-10.5f, 0, 2},
       20},
      {"HEAL",
       {ControlLine(s, "Heal", "HEAL"), "a kit restores three quarters"},
       {14.5f, 0, 2},
       -25},
      {"ORDER",
       {ControlLine(s, "Order", "ORDER"), "sends your squad where you aim"},
       {-15.5f, 0, 1},
       25},
      {"PAUSE", {ControlLine(s, "Pause", "II"), "menu from the pause page"}, {18.5f, 0, 1}, -30},
  };
  for (const Board& b : boards) Sign(b.title, b.lines, b.at, b.yaw);
}

GameObject* BodyModel() {
  GameObject* body = kits::SoldierBody(kits::SoldierStyle::Team({0.42f, 0.45f, 0.3f, 1}));
  body->AddComponent<engine::Animator>()->SetController(kits::HumanoidController());
  return body;
}

}  // namespace

void BuildTrainingScene() {
  kits::fps::NameLayers();
  Ground();
  auto targets = Range();
  LeftSide(targets);
  RightSide(targets);
  Signs();

  // The bell beside the line, at arm's reach from the start.
  Slab("BellPost", {2.2f, 0.55f, 0.2f}, {0.12f, 1.1f, 0.12f}, {0.3f, 0.28f, 0.25f, 1});
  GameObject* bell =
      engine::Models::Primitive(engine::PrimitiveType::Sphere, {0.8f, 0.12f, 0.08f, 1}, "Bell");
  bell->transform()->SetPosition({2.2f, 1.2f, 0.2f});
  bell->transform()->SetLocalScale({0.24f, 0.24f, 0.24f});
  bell->AddComponent<engine::SphereCollider>();
  auto* ringer = bell->AddComponent<training::RangeBell>();
  ringer->targets = targets;
  training::BuildTrainingSquad();

  GameObject* missionObj = GameObject::Create("Training");
  auto* mission = missionObj->AddComponent<training::TrainingMission>();

  kits::fps::PlayerRigOptions o;
  o.position = {0, 0, 0};
  o.bodyModel = BodyModel();
  o.carryAll = true;
  kits::fps::PlayerRig rig = kits::fps::PlayerRig::Build(o);
  rig.grenades->countKey = training::kTrainingGrenades;
  rig.player->healCountKey = training::kTrainingHealKits;
  mission->player = rig.player;

  AddPlayerCamera(rig);
  rig.camera->AddComponent<ViewShake>()->player = rig.player;

  const training::TrainingHud hud = training::TrainingHud::Build(*mission);
  auto* desktop = missionObj->AddComponent<kits::fps::DesktopControls>();
  desktop->player = rig.player;
  desktop->touch = hud.touch.hub;
}

}  // namespace outpost
