// Render benchmarks: collecting a battlefield's frame (what every headless and windowed frame
// pays before any drawing), building models and terrain meshes. The battlefield is drawn with
// the game's own soldiers and crates, as a mission would be. Figures are reported, never
// asserted.
#include <benchmark/benchmark.h>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/models.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/terrain.h"
#include "kits/soldier/soldier_model.h"
#include "scenes/art/props.h"

namespace {

using namespace engine;

// A battlefield of the given number of soldiers (seven parts each) with props around, and a
// main view plus a minimap view from above.
void BM_CollectBattlefieldFrame(benchmark::State& state) {
  World world;
  auto& render = RenderSystem::Ensure(world);
  const HeightGrid grid = Terrain::Generate(TerrainShape::For(TerrainStyle::Desert), 1);
  Models::Terrain(grid, TerrainStyle::Desert);
  const int soldiers = static_cast<int>(state.range(0));
  for (int i = 0; i < soldiers; ++i) {
    const float x = static_cast<float>(i % 10) * 4.0f - 18.0f,
                z = static_cast<float>(i / 10) * 4.0f;
    kits::SoldierBody()->transform()->SetPosition({x, grid.SampleHeight(x, z), z});
    outpost::art::Crate()->transform()->SetPosition({x + 1.5f, grid.SampleHeight(x + 1.5f, z), z});
  }
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 3, -20});
  cam->AddComponent<Camera>();
  GameObject* map = GameObject::Create("Minimap");
  map->transform()->SetPositionAndRotation({0, 80, 20}, Quaternion::Euler(90, 0, 0));
  Camera* mini = map->AddComponent<Camera>();
  mini->rect = {0.75f, 0.75f, 0.25f, 0.25f};
  mini->depth = 1;
  GameObject::Create("Sun")->AddComponent<Light>();
  size_t items = 0, draws = 0;
  for (auto _ : state) {
    auto frame = render.Collect();
    items = frame->itemCount();
    draws = frame->drawCalls();
    benchmark::DoNotOptimize(frame);
  }
  state.counters["instances"] = static_cast<double>(items);
  state.counters["draws"] = static_cast<double>(draws);
  state.counters["renderers"] = static_cast<double>(Renderer::Enabled().size());
}
BENCHMARK(BM_CollectBattlefieldFrame)->Arg(20)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_BuildSoldier(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    GameObject* s = kits::SoldierBody();
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    Destroy(s);
    world.Step(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSoldier)->Unit(benchmark::kMicrosecond);

void BM_TerrainMesh(benchmark::State& state) {
  TerrainShape shape = TerrainShape::For(TerrainStyle::Snow);
  shape.resolution = static_cast<int>(state.range(0));
  const HeightGrid grid = Terrain::Generate(shape, 3);
  const TerrainPalette palette = TerrainPalette::For(TerrainStyle::Snow);
  for (auto _ : state) benchmark::DoNotOptimize(Terrain::BuildMesh(grid, palette));
}
BENCHMARK(BM_TerrainMesh)->Arg(65)->Arg(129)->Arg(257)->Unit(benchmark::kMillisecond);

}  // namespace
