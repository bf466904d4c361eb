// Air combat: one flight-model step per aircraft, and a headless battle of 20 and of 80
// aircraft (the "Classic" scene with its AI, guns, missiles, physics and HUD passes) in
// simulated seconds per wall second, both sizes in one run so they compare as a ratio.
// Figures are printed, never asserted.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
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
#include "game/air_combat/flight_system.h"
#include "game/air_combat/spawners.h"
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

// [SECTION] A battle of n aircraft: the player (on autopilot, too tough to die) and n - 1
// enemies kept at strength by the spawner as they fall.
struct BattleFigures {
  double simPerWall = 0;
  int kills = 0;
  int losses = 0;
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
      f->AutoPilot = true;
      f->FollowTarget = true;
      f->PositionTarget = {0, 300, 400};
    }
  int spawned = 0;
  const auto count = [&] {
    return static_cast<int>(GameObject::FindGameObjectsWithTag("Enemy").size());
  };
  const double frame = 1.0 / 60;
  for (int i = 0; i < 120; ++i) world.Step(frame);  // warm-up: pools fill, caches settle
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
  out.simPerWall = seconds / Seconds(t0, Clock::now());
  out.losses = spawned;
  for (auto& root : world.activeScene()->roots())
    if (auto* gm = root->GetComponentByName("SkyraidKit::GameManager"))
      out.kills = static_cast<int>(gm->GetField("Killed").i);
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
  std::printf(
      "battle of 20 aircraft: %.1f simulated s per wall s (%d shot down by the player, "
      "%d enemies replaced in %.0f s)\n",
      small.simPerWall, small.kills, small.losses, kSeconds);
  std::printf(
      "battle of 80 aircraft: %.1f simulated s per wall s (%d shot down by the player, "
      "%d enemies replaced in %.0f s)\n",
      large.simPerWall, large.kills, large.losses, kSeconds);
  std::printf("cost of 80 against 20: %.2f times (limit 4.4)\n",
              small.simPerWall / large.simPerWall);
  return 0;
}
