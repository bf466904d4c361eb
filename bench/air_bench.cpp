// Air combat: one flight-model step per aircraft, and a headless battle of 20 and of 80
// fighting aircraft (the "Classic" scene with its computer pilots and their avoidance rays,
// turrets, guns, missiles, smoke, physics and HUD passes) in simulated seconds per wall second
// and avoidance rays per second, both sizes in one run so they compare as a ratio. Figures are
// printed, never asserted.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/host_systems.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_system.h"
#include "game/air_combat/ai_controller.h"
#include "game/air_combat/flight_system.h"
#include "game/air_combat/game_manager.h"
#include "game/air_combat/spawners.h"
#include "kits/aircraft_weapons/target_cache.h"
#include "scenes/air/air_battle.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::GameObject;
using engine::Vector3;
namespace sk = outpost::SkyraidKit;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// [SECTION] One flight-model step, on autopilot towards a goal to the side (the costliest path).
double FlightStepNanoseconds() {
  engine::World world;
  constexpr int kAircraft = 200;
  std::vector<sk::FlightSystem*> fleet;
  for (int i = 0; i < kAircraft; ++i) {
    GameObject* go = GameObject::Create("Jet");
    go->transform()->SetPosition({static_cast<float>(i) * 30, 500, 0});
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* f = go->AddComponent<sk::FlightSystem>();
    f->AutoPilot = true;
    f->FollowTarget = true;
    f->PositionTarget = {static_cast<float>(i) * 30 + 800, 600, 400};
    fleet.push_back(f);
  }
  world.Step(0.02);
  constexpr int kSteps = 500;
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    const auto t0 = Clock::now();
    for (int s = 0; s < kSteps; ++s)
      for (sk::FlightSystem* f : fleet) f->FixedUpdate();
    best = std::min(best, Seconds(t0, Clock::now()));
  }
  return best / (kSteps * kAircraft) * 1e9;
}

// [SECTION] A battle of n aircraft: the player (a computer pilot, too tough to die) and n - 1
// enemies kept at strength by the spawner as they fall, with flak round the airport.
struct BattleFigures {
  double simPerWall = 0;
  double raysPerWall = 0;
  double raysPerSim = 0;
  int kills = 0;
  int losses = 0;
  int crashes = 0;
  int turrets = 0;
};

BattleFigures Battle(int n, double seconds) {
  engine::Random::InitState(7);
  engine::InputFeed::Reset();
  engine::World world;
  engine::AddHostSystems(world, nullptr);
  world.AddSystem(std::make_unique<engine::UiSystem>());
  world.BeginScene("Classic", -1);
  outpost::air::BattleSetup setup = outpost::air::SetupFor(outpost::air::Battle::Classic);
  setup.onRunway = false;
  setup.playerHP = 1000000000;
  setup.enemiesEach = n - 1;
  setup.spawnEvery = 0.5f;
  setup.difficulty.turrets = std::max(6, n * 3 / 10);  // flak in proportion to the fighters
  outpost::air::BuildBattle(setup);
  world.EndScene();
  // The enemies come in a wide ring round the battle area.
  GameObject* enemy = nullptr;
  for (auto& root : world.activeScene()->roots())
    if (root->name == "Templates") enemy = root->transform()->Find("EnemyFighter")->gameObject();
  for (int i = 0; i < n - 4; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(n);
    GameObject* e = engine::Instantiate(
        enemy, {std::cos(a) * 700, 280 + static_cast<float>(i % 5) * 40, 400 + std::sin(a) * 700},
        engine::Quaternion::Euler(0, -a * 57.29578f, 0));
    e->tag = "Enemy";
  }
  for (auto& root : world.activeScene()->roots())
    if (auto* f = root->GetComponent<sk::FlightSystem>(); f && root->tag == "Player") {
      // The player is a computer pilot too, hunting the enemies.
      f->PositionTarget = {0, 300, 400};
      auto* pilot = root->AddComponent<sk::AIController>();
      pilot->TargetTag = {"Enemy"};
      pilot->DistanceAttack = 700;
      pilot->FlyDistance = 1100;
      pilot->AvoidChackDistance = 250;
    }
  int spawned = 0;
  const auto count = [&] {  // from the battle's own tag list of the frame: no extra search
    int n = 0;
    for (const auto& e : kits::TargetCache::Tagged("Enemy")) n += e && !e->destroyPending();
    return n;
  };
  const double frame = 1.0 / 60;
  for (int i = 0; i < 120; ++i) world.Step(frame);  // warm-up: pools fill, caches settle
  const long long rays0 = sk::AIController::AvoidRaysCast();
  const auto t0 = Clock::now();
  const int frames = static_cast<int>(seconds / frame);
  int alive = count();
  for (int i = 0; i < frames; ++i) {
    world.Step(frame);
    const int now = count();
    if (now > alive) spawned += now - alive;
    alive = now;
  }
  BattleFigures out;
  const double wall = Seconds(t0, Clock::now());
  const auto rays = static_cast<double>(sk::AIController::AvoidRaysCast() - rays0);
  out.simPerWall = seconds / wall;
  out.raysPerWall = rays / wall;
  out.raysPerSim = rays / seconds;
  out.losses = spawned;
  out.turrets = static_cast<int>(GameObject::FindGameObjectsWithTag("Turret").size());
  if (sk::SkyraidGame::gameManager) {
    out.kills = sk::SkyraidGame::gameManager->Killed;
    out.crashes = sk::SkyraidGame::gameManager->enemyCrashes();
  }
  return out;
}

}  // namespace

int main() {
  engine::Log::SetEcho(false);
  engine::Prefs::Use(nullptr);
  engine::Screen::SetSize(1280, 720);
  std::printf("flight model: %.0f ns per aircraft step (autopilot, 200 aircraft)\n",
              FlightStepNanoseconds());
  constexpr double kSeconds = 30;
  const BattleFigures small = Battle(20, kSeconds);
  const BattleFigures large = Battle(80, kSeconds);
  for (const auto& [n, b] : {std::pair{20, small}, std::pair{80, large}})
    std::printf(
        "battle of %d aircraft and %d turrets: %.1f simulated s per wall s, %.0f avoidance rays "
        "per wall s (%.0f per simulated s); %d shot down by the player, %d enemies replaced, "
        "%d flew into scenery in %.0f s\n",
        n, b.turrets, b.simPerWall, b.raysPerWall, b.raysPerSim, b.kills, b.losses, b.crashes,
        kSeconds);
  std::printf("cost of 80 against 20: %.2f times (limit 4.4)\n",
              small.simPerWall / large.simPerWall);
  return 0;
}
