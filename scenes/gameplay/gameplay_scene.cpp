#include "scenes/gameplay/gameplay_scene.h"

#include <cmath>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"
#include "engine/core/screen.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/frontend/menu_labels.h"
#include "game/frontend/ui_behaviours.h"
#include "game/mission/appearance.h"
#include "game/mission/auto_fire.h"
#include "game/mission/auto_player.h"
#include "game/mission/gameplay.h"
#include "game/mission/mission_hud.h"
#include "game/mission/player_link.h"
#include "game/monetisation/vidnet_ads_rewarded_button.h"
#include "game/soldier_ai/ai.h"
#include "game/soldier_ai/soldier_template.h"
#include "kits/fps/desktop_controls.h"
#include "kits/fps/fps_layers.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/grenade.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/player_rig.h"
#include "kits/fps/weapon_switcher.h"
#include "kits/soldier/humanoid_motion.h"
#include "kits/soldier/soldier_combat.h"
#include "kits/soldier/soldier_cover.h"
#include "kits/soldier/soldier_escort.h"
#include "kits/soldier/soldier_hunt.h"
#include "kits/soldier/soldier_model.h"
#include "kits/touch/touch_controls.h"
#include "scenes/common/player_camera.h"
#include "scenes/gameplay/battlefield.h"
#include "scenes/gameplay/mission_data.h"
#include "scenes/gameplay/mission_ui.h"
#include "scenes/menu/menu_sounds.h"
#include "scenes/menu/menu_style.h"

namespace outpost {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using ui::Place;

namespace {

constexpr float kTwoPi = 6.28318531f;

// Short sounds made from samples: a bright ping for a headshot, a rising triad for a win.
std::shared_ptr<engine::AudioClip> Tones(const char* name, std::vector<float> pitches, float each) {
  constexpr int kRate = 22050;
  std::vector<float> s;
  for (float f : pitches) {
    const int n = static_cast<int>(each * kRate);
    for (int k = 0; k < n; ++k) {
      const float t = static_cast<float>(k) / kRate;
      s.push_back(0.35f * std::sin(kTwoPi * f * t) * std::exp(-t * 5.0f));
    }
  }
  return engine::AudioClip::FromSamples(name, std::move(s), 1, kRate);
}

void Sky(bool) {
  engine::RenderSettings::Reset();
  engine::RenderSettings::fog = true;
  engine::RenderSettings::fogColor = {0.84f, 0.80f, 0.72f, 1};
  engine::RenderSettings::fogDensity = 0.005f;
  engine::RenderSettings::skyHorizonColor = {0.88f, 0.84f, 0.74f, 1};
  engine::RenderSettings::ambientLight = {0.55f, 0.52f, 0.48f, 1};
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(engine::Quaternion::Euler(46, -32, 0));
  auto* light = sun->AddComponent<engine::Light>();
  light->color = {1.0f, 0.95f, 0.86f, 1};
  light->intensity = 1.1f;
}

// Uniform and gear choices for the soldiers' costumes.
void Costumes(CostumeSet1* c, Color base) {
  const Color shades[3] = {base,
                           {base.r * 0.8f, base.g * 0.85f, base.b * 0.8f, 1},
                           {base.r * 1.1f, base.g * 1.05f, base.b * 0.95f, 1}};
  for (const Color& s : shades) {
    auto uniform = engine::Material::Create(s, "Uniform");
    uniform->mainTexture = kits::CamoTexture();
    uniform->mainTextureScale = {2, 2};
    c->theNewMaterial.push_back(uniform);
    c->theNewMaterial2.push_back(
        engine::Material::Create({s.r * 0.62f, s.g * 0.62f, s.b * 0.62f, 1}, "Gear"));
  }
}

// A soldier of the mission: the soldier agent with the tactical kit's health, gun and a head
// hit-box. Enemies hunt the player and the allies alike and carry the tag "enemy" on their
// colliders; allies follow the player and keep out of the line of fire. Uniforms vary by
// CostumeSet1.
AI* MissionSoldier(const std::string& name, bool enemy, Vector3 at, float yaw, bool active,
                   int voice) {
  SoldierSpec spec;
  spec.name = name;
  spec.faction = enemy ? 2 : kits::fps::kAllyFaction;
  spec.position = at;
  spec.yaw = yaw;
  spec.voice = voice;
  spec.active = false;  // woken below, once every part is on
  spec.makeGun = [enemy](GameObject* root) {
    auto* gun = root->AddComponent<kits::SoldierGun>();
    gun->allied = !enemy;
    return gun;
  };
  spec.makeHealth = [enemy](GameObject* root) {
    auto* health = root->AddComponent<kits::SoldierHealth>();
    health->isEnemy = enemy;
    return health;
  };
  AI* ai = BuildSoldier(spec);
  GameObject* root = ai->gameObject();
  const std::string tag = enemy ? "enemy" : "Untagged";
  root->tag = tag;
  GameObject* head = GameObject::Create("HeadBox", root->transform());
  head->layer = root->layer;
  head->tag = tag;
  head->transform()->SetLocalPosition({0, 1.62f, 0});
  head->AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
  auto* box = head->AddComponent<kits::SoldierHitBox>();
  box->damageMultiplier = 3;
  box->isHead = true;
  ai->followPlayer = !enemy;
  // Following allies halt a few metres off, out of the player's line of fire.
  if (!enemy) ai->pickNextDestDist = 5;
  if (enemy) {
    root->AddComponent<kits::SoldierCover>()->runSpeed = ai->runSpeed;
    root->AddComponent<kits::SoldierHunt>();
  } else {
    root->AddComponent<kits::SoldierEscort>()->runSpeed = ai->runSpeed;
  }
  // A battlefield's soldiers converge on one fight: the medium search steers a dense crowd as
  // well at half the samples.
  if (auto* agent = root->GetComponent<engine::NavMeshAgent>())
    agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::MedQualityObstacleAvoidance;
  // A soldier nobody sees is not posed: of a mission's many, most are out of view.
  if (engine::Transform* body = root->transform()->Find("Body"))
    if (auto* animator = body->GetComponent<engine::Animator>())
      animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
  Costumes(root->AddComponent<CostumeSet1>(), LookOf(spec.faction).uniform);
  root->SetActive(active);
  return ai;
}

void Squad(GameObject* squad) {
  const Vector3 at = squad->transform()->position();
  // Two each side, wide of the player's first view: none stands in the line of fire.
  constexpr float kSide[4] = {-7, -4, 4, 7};
  for (int i = 0; i < 4; ++i) {
    AI* ally =
        MissionSoldier("Ally" + std::to_string(i), false, at + Vector3{kSide[i], 0, 0}, 0, true, i);
    ally->transform()->SetParent(squad->transform(), true);
  }
}

// The player on foot: the first-person kit's rig with the camera rig on its main camera,
// auto-fire looking where the player aims, the sniper rifle's finishes and the kit's controls
// settings (keyboard and mouse, or touch).
kits::fps::PlayerRig PlayerOnFoot() {
  kits::fps::PlayerRigOptions o;
  GameObject* body = kits::SoldierBody(Color{0.30f, 0.38f, 0.52f, 1});
  body->AddComponent<engine::Animator>()->SetController(kits::HumanoidController());
  o.bodyModel = body;
  kits::fps::PlayerRig rig = kits::fps::PlayerRig::Build(o);
  AddPlayerCamera(rig);
  auto* aim = rig.camera->AddComponent<AutoFire>();
  const auto& slot = rig.switcher->weaponOrder;
  namespace s = kits::fps::slots;
  aim->MP5 = slot[s::kMP5];
  aim->Ak47 = slot[s::kAk47];
  aim->Sniper = slot[s::kSniper];
  aim->M4 = slot[s::kM4];
  if (GameObject* rifle = slot[s::kSniper].get()) {
    if (auto* model = rifle->GetComponentInChildren<engine::Renderer>(true)) {
      auto* finish = model->gameObject()->AddComponent<ChangeMaterial>();
      const Color finishes[3] = {
          {0.16f, 0.16f, 0.17f, 1}, {0.72f, 0.60f, 0.40f, 1}, {0.86f, 0.88f, 0.90f, 1}};
      for (const Color& c : finishes)
        finish->theNewMaterial.push_back(engine::Material::Create(c, "Finish"));
    }
  }
  return rig;
}

}  // namespace

void BuildGamePlayScene() {
  Sky(true);
  auto* mission = GameObject::Create("Mission")->AddComponent<Gameplay>();
  mission->gameObject()->AddComponent<MissionPlayerLink>();
  ApplyMissionTables(GameMissionTables(), *mission);
  mission->Audio_Source = mission->gameObject()->AddComponent<engine::AudioSource>();
  mission->Audio_Source->playOnAwake = false;
  mission->HeadShot_Clip = Tones("headshot", {1320, 1760}, 0.09f);
  mission->Win = Tones("win", {523, 659, 784, 1047}, 0.16f);

  Battlefield desert = BuildBattlefield(BattlefieldKind::Desert);
  Battlefield snow = BuildBattlefield(BattlefieldKind::Snow);
  mission->DesertEnv = desert.root;
  mission->SnowEnv = snow.root;
  mission->Pos = desert.spawnPoints;
  mission->Pos2 = snow.spawnPoints;
  mission->SpawnPosTeamMode = desert.squadStart;
  mission->SpawnPosTeamMode2 = snow.squadStart;
  mission->TeamAiDesert = desert.squad;
  mission->TeamAiSnow = snow.squad;
  EnsureNpcManager();
  Squad(desert.squad);
  Squad(snow.squad);
  // Templates: copied at the spawn points by the controller, off themselves.
  mission->AiEnemy = MissionSoldier("AiEnemy", true, {0, 0, 0}, 0, false, 1)->gameObject();
  mission->TeamPlayer = MissionSoldier("TeamPlayer", false, {0, 0, 0}, 0, false, 2)->gameObject();

  const kits::fps::PlayerRig rig = PlayerOnFoot();
  mission->Player = rig.playerObj;
  rig.playerObj->AddComponent<FieldBounds>();
  auto* autoplayer = mission->gameObject()->AddComponent<AutoPlayer>();
  autoplayer->player = rig.player;
  autoplayer->look = rig.look;
  autoplayer->view = rig.camera->transform();

  MissionUi ui;
  ui.mission = mission;
  // Over the player kit's own HUD (its crosshair and ammunition), under its death fade.
  ui.canvas = ui::Canvas("Canvas", 10);
  ui.hud = ui.canvas->AddComponent<MissionHud>();
  ui.offers = ui.canvas->AddComponent<VidnetAdsRewardedButton>();
  ui.healer = rig.player;
  ui.thrower = rig.grenades;
  BuildMissionHud(ui);
  BuildMissionPanels(ui);
  // The mission's name for the first seconds (and for checks of the mission chosen).
  // Under the counters, between the rows of buttons of the top corners.
  engine::Text* title =
      style::Caption(ui.canvas, "Mission", Place::At({0.5f, 1}, {0, -266}, {740, 72}),
                     StoredMissionTitle(), 44, art::kSand);
  title->resizeTextForBestFit = true;
  title->resizeTextMinSize = 28;
  title->resizeTextMaxSize = 44;
  ui.hud->missionTitle = title->gameObject();
  auto* fade = title->gameObject()->AddComponent<OnOff>();
  fade->obj = title->gameObject();
  fade->time = 4.0f;
  auto* clicks = ui.canvas->AddComponent<engine::AudioSource>();
  clicks->playOnAwake = false;
  style::AddClicks(ui.canvas, clicks);
  auto* desktop = rig.playerObj->AddComponent<kits::fps::DesktopControls>();
  desktop->player = rig.player;
  desktop->touch = ui.controls->GetComponentInChildren<kits::TouchControls>(true);
  // Laid out once now, so the controls' first stored places are those of this screen.
  ui.canvas->GetComponent<engine::Canvas>()->LayOut(engine::Screen::width(),
                                                    engine::Screen::height());
}

}  // namespace outpost
