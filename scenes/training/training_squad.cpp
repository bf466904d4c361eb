// The training ground's soldiers. The player starts at the origin facing the range (+z); all of
// this lies behind the start (-z) and on the flanks: the allies 2.3 m behind, the gate to the
// live-fire ground 30 m back, the hunters' spawner 80 m back.
#include "scenes/training/training_squad.h"

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "game/soldier_ai/ai.h"
#include "game/soldier_ai/soldier_template.h"
#include "kits/fps/control_settings.h"
#include "kits/fps/fps_layers.h"
#include "kits/fps/npc_spawner.h"
#include "kits/fps/npc_triggers.h"
#include "kits/fps/waypoint_group.h"
#include "scenes/art/props.h"
#include "scenes/common/solid.h"
#include "scenes/training/training_signs.h"

namespace outpost::training {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kGateZ = -30;  // the sandbag line with the gate in it

kits::fps::WaypointGroup* Route(const std::string& name, const std::vector<Vector3>& points) {
  GameObject* g = GameObject::Create(name);
  for (size_t i = 0; i < points.size(); ++i) {
    GameObject* w = GameObject::Create(name + " " + std::to_string(i + 1), g->transform());
    w->transform()->SetPosition(points[i]);
  }
  auto* route = g->AddComponent<kits::fps::WaypointGroup>();
  route->CollectChildren();
  return route;
}

// A trigger volume of the kit.
template <class T>
T* Volume(const std::string& name, Vector3 centre, Vector3 size) {
  return kits::fps::TriggerVolume(name, centre, size)->AddComponent<T>();
}

AI* Soldier(const std::string& name, int faction, Vector3 at, float yaw, int voice,
            bool active = true) {
  SoldierSpec s;
  s.name = name;
  s.faction = faction;
  s.position = at;
  s.yaw = yaw;
  s.voice = voice;
  s.active = active;
  return BuildSoldier(s);
}

// The sandbag line across the back of the ground, with the gate in the middle.
void GateLine() {
  for (float x = -24; x <= 24; x += 4.6f) {
    if (x > -4 && x < 4) continue;  // the gate
    Solid(art::Sandbags(6, 3, 0.1f), {x, 0, kGateZ}, 0, {4.4f, 1.1f, 1.0f});
  }
}

void Signs() {
  const kits::fps::ControlSettings s = kits::fps::ControlSettings::Load();
  Sign("SQUAD",
       {ControlLine(s, "Use", "USE") + " on an ally: follow / stay",
        ControlLine(s, "Order", "ORDER") + ": followers run where you aim",
        "allies wear green markers, enemies red"},
       {-2.4f, 0, -4.6f}, 180);  // beside the way to the gate, not on it
  Sign("LIVE FIRE",
       {"beyond the gate hunters come for you", "bring your squad: they fire on sight",
        "the guide shows the way"},
       {5.2f, 0, kGateZ + 1.5f}, 180);
}

// Allies that do as the player says.
void Squad() {
  for (auto [name, x, voice] : {std::tuple{"Baker", -1.5f, 0}, {"Carter", 1.5f, 1}}) {
    AI* a = Soldier(name, kits::fps::kAllyFaction, {x, 0, -1.8f}, 0, voice);
    a->followOnUse = true;
  }
}

// Base soldiers going about their rounds.
void Rounds() {
  AI* sentry = Soldier("Sentry", kits::fps::kAllyFaction, {26, 0, -8}, 0, 2, false);
  sentry->waypointGroup = Route("Sentry Beat", {{26, 0, -8}, {26, 0, 36}});
  sentry->gameObject()->SetActive(true);
  AI* runner = Soldier("Runner", kits::fps::kAllyFaction, {-30, 0, -16}, 0, 0, false);
  runner->waypointGroup = Route("Runner Way", {{-30, 0, -16}, {-28, 0, 12}, {-27, 0, 40}});
  runner->patrolOnce = true;
  runner->gameObject()->SetActive(true);
  // The gate guard has a beat too, but stands watch: it keeps its post.
  AI* guard = Soldier("GateGuard", kits::fps::kAllyFaction, {-5.5f, 0, kGateZ + 2}, 180, 1, false);
  guard->waypointGroup = Route("Guard Beat", {{-5.5f, 0, kGateZ + 2}, {-18, 0, kGateZ + 2}});
  guard->standWatch = true;
  guard->gameObject()->SetActive(true);
}

// The guide runs ahead of the player: to the gate once the player heads back, then through it.
void GuideChain() {
  AI* guide = Soldier("Guide", kits::fps::kAllyFaction, {5, 0, -6}, 180, 2);
  GameObject* first = GameObject::Create("Guide Post 1");
  first->transform()->SetPosition({6, 0, kGateZ + 4});
  GameObject* second = GameObject::Create("Guide Post 2");
  second->transform()->SetPosition({5, 0, kGateZ - 10});
  auto* a = Volume<kits::fps::NPCMoveTrigger>("Guide Trigger 1", {0, 1.5f, -10}, {16, 3, 3});
  auto* b = Volume<kits::fps::NPCMoveTrigger>("Guide Trigger 2", {0, 1.5f, kGateZ + 6}, {16, 3, 3});
  a->npcToMove = guide;
  a->movePosition = first->transform();
  a->followSnds = {guide->moveToFx1, guide->followFx2};
  a->nextMoveTrigger = b->gameObject();
  b->npcToMove = guide;
  b->movePosition = second->transform();
  b->followSnds = {guide->moveToFx2};
  b->gameObject()->SetActive(false);
}

// Past the gate, the player wakes a spawner of hunters at the far end.
void LiveFire() {
  AI* prefab = Soldier("Hunter", 2, {0, 0, -80}, 0, 1, false);
  GameObject* at = GameObject::Create("Hunter Spawner");
  at->transform()->SetPositionAndRotation({0, 0, -80}, engine::Quaternion::identity);
  at->SetActive(false);
  auto* spawner = at->AddComponent<kits::fps::NPCSpawner>();
  spawner->npcPrefab = prefab->gameObject();
  spawner->huntPlayer = true;
  spawner->spawnDelay = 1;
  spawner->spawnInterval = 4;
  spawner->maxAlive = 3;
  spawner->totalToSpawn = 6;
  auto* gate =
      Volume<kits::fps::NPCActivationTrigger>("Live Fire Gate", {0, 1.5f, kGateZ - 2}, {8, 3, 2});
  gate->objectsToActivate.emplace_back(at);
}

}  // namespace

void BuildTrainingSquad() {
  GateLine();
  Signs();
  // The mesh the soldiers walk, from everything solid built so far (cached on disk by its hash).
  auto* nav = GameObject::Create("NavMesh")->AddComponent<engine::NavMeshSurface>();
  if (!nav->BuildNavMesh()) engine::Log::Error("training: the navigation mesh did not bake");
  EnsureNpcManager();
  Squad();
  Rounds();
  GuideChain();
  LiveFire();
}

}  // namespace outpost::training
