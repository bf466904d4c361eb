// The player's frame: the whole frame of a scene holding only the player on a walled yard
// (input, the movement step, look, camera rig, weapon) in first and in third person, walking
// and firing; the camera rig's own part in third person; and, in the same run, the bare cost
// of the one sphere cast the rig makes there. The rig is to stay under twice that cast plus
// 5 us: the figures and that comparison are printed at the end, never asserted.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "game/camera/camera_control.h"
#include "kits/fps/fps_layers.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/player_rig.h"
#include "kits/fps/weapon_switcher.h"

namespace {

using engine::Vector3;

// The player in a 40 m yard walled round, with crates to bump into.
struct Yard {
  engine::World world;
  kits::fps::PlayerRig rig;
  outpost::CameraControl* cam = nullptr;

  explicit Yard(bool thirdPerson) {
    engine::Log::SetEcho(false);
    engine::InputFeed::Reset();
    engine::Prefs::Use(std::make_unique<engine::MemoryPrefs>());
    world.AddSystem(std::make_unique<engine::InputSystem>());
    Box({0, -0.5f, 0}, {40, 1, 40});
    for (float s : {-1.0f, 1.0f}) {
      Box({20 * s, 1.5f, 0}, {0.5f, 3, 40});
      Box({0, 1.5f, 20 * s}, {40, 3, 0.5f});
    }
    for (int i = 0; i < 12; ++i) Box({-15.0f + 2.7f * i, 0.5f, 6.0f - (i % 3) * 5.0f}, {1, 1, 1});
    kits::fps::PlayerRigOptions o;
    o.carryAll = true;
    rig = kits::fps::PlayerRig::Build(o);
    cam = rig.camera->AddComponent<outpost::CameraControl>();
    cam->playerObj = rig.playerObj;
    cam->clipMask = kits::fps::kMovementMask;
    cam->offset = {-0.55f, 1.55f};
    Step(30);
    if (thirdPerson) {
      engine::InputFeed::SetButton("Camera", true);
      Step(2);
      engine::InputFeed::SetButton("Camera", false);
      Step(120);
    }
    // Walk in a wide circle, firing; the yard's walls turn the player back in.
    engine::InputFeed::SetAxis("Vertical", 1);
    engine::InputFeed::SetAxis("Mouse X", 0.8f);
    engine::InputFeed::SetButton("Fire1", true);
    Step(60);
  }
  ~Yard() {
    engine::InputFeed::Reset();
    engine::Prefs::Use(nullptr);
  }
  static void Box(Vector3 at, Vector3 size) {
    engine::GameObject* g = engine::GameObject::Create("Box");
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->SetSize(size);
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
  }
};

void BM_PlayerFrame_FirstPerson(benchmark::State& state) {
  Yard y(false);
  for (auto _ : state) y.Step();
  state.counters["third"] = y.cam->thirdPersonActive ? 1 : 0;
}
BENCHMARK(BM_PlayerFrame_FirstPerson)->Unit(benchmark::kMicrosecond);

void BM_PlayerFrame_ThirdPerson(benchmark::State& state) {
  Yard y(true);
  for (auto _ : state) y.Step();
  state.counters["third"] = y.cam->thirdPersonActive ? 1 : 0;
}
BENCHMARK(BM_PlayerFrame_ThirdPerson)->Unit(benchmark::kMicrosecond);

// The rig alone in third person: its per-frame handler, the world standing still around it.
void BM_Rig_ThirdPerson(benchmark::State& state) {
  Yard y(true);
  for (auto _ : state) y.cam->LateUpdate();
}
BENCHMARK(BM_Rig_ThirdPerson)->Unit(benchmark::kMicrosecond);

void BM_Rig_FirstPerson(benchmark::State& state) {
  Yard y(false);
  for (auto _ : state) y.cam->LateUpdate();
}
BENCHMARK(BM_Rig_FirstPerson)->Unit(benchmark::kMicrosecond);

// The rig's wall test by itself: the same sphere, origin, direction and length.
void BM_SphereCast_RigWallTest(benchmark::State& state) {
  Yard y(true);
  engine::RaycastHit hit;
  const Vector3 from = y.cam->targetPos2, dir = y.cam->direction;
  const float len = y.cam->zoomDistance;
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Physics::SphereCast(from, y.cam->sphereSizeTpCol, dir, hit,
                                                         len, y.cam->clipMask,
                                                         engine::QueryTriggerInteraction::Ignore));
}
BENCHMARK(BM_SphereCast_RigWallTest)->Unit(benchmark::kMicrosecond);

// Keeps every run's time per iteration to compare at the end.
class Keeper : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> us;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration)
        us[r.benchmark_name()] =
            r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond ? 1.0 : 1e-3);
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Keeper keeper;
  benchmark::RunSpecifiedBenchmarks(&keeper);
  const auto get = [&](const char* n) {
    auto it = keeper.us.find(n);
    return it == keeper.us.end() ? -1.0 : it->second;
  };
  const double rig = get("BM_Rig_ThirdPerson"), cast = get("BM_SphereCast_RigWallTest");
  if (rig >= 0 && cast >= 0)
    std::printf(
        "rig in third person %.2f us, its sphere cast %.2f us: limit 2 x cast + 5 = %.2f us, %s\n",
        rig, cast, 2 * cast + 5, rig < 2 * cast + 5 ? "within" : "OVER");
  benchmark::Shutdown();
  return 0;
}
