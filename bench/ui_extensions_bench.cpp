// Scroll list benchmarks: the frame cost of a level list of 99,999 entries against one of 20,
// both scrolling the same way (a steady drag or automatic scrolls to an index), measured in the
// same run with the two worlds' frames interleaved, and reported as a ratio. The pool, not the
// entry count, should set the cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "kits/ui_extensions/scroll_list.h"
#include "kits/ui_extensions/scroll_position_controller.h"

namespace {

using namespace engine;
using kits::ScrollPositionController;

struct LevelEntry {
  std::string Message;
  int num = 0;
};

class LevelCell;
struct LevelContext {
  int SelectedIndex = 0;
  int unlocked = 7;
};

// A level cell as a menu has it: label, background, lock icon, button.
class LevelCell : public kits::ScrollListCell<LevelEntry, LevelContext> {
  OUTPOST_COMPONENT(LevelCell, CellBase)

 public:
  Ref<Text> message;
  Ref<Image> image;
  Ref<Image> lock;

  void UpdateContent(const LevelEntry& entry) override {
    message->text = entry.Message;
    const bool locked = entry.num > (context ? context->unlocked : 0);
    lock->SetEnabled(locked);
    const bool selected = !locked && context && context->SelectedIndex == DataIndex;
    image->color = selected ? Color(1, 0.8f, 0.2f, 1) : Color(0.2f, 0.3f, 0.4f, 1);
  }
  static void Reflect(Reflector<LevelCell>& r) {
    r.Field("message", &LevelCell::message)
        .Field("image", &LevelCell::image)
        .Field("lock", &LevelCell::lock);
  }
};

class LevelList : public kits::ScrollList<LevelEntry, LevelContext> {
  OUTPOST_COMPONENT(LevelList, ListBase)
};

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 size,
                        Vector2 pos = {}) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// One world holding one level list. No input device: the scripted pointer drives the drag, and
// the copy of it that Input would hear is dropped after each frame.
struct ListWorld {
  std::unique_ptr<World> world;
  UiSystem* ui = nullptr;
  GameObject* viewport = nullptr;
  ScrollPositionController* controller = nullptr;
  LevelList* list = nullptr;
  int low = 2, high = 17;  // the stretch both lists scroll over
  bool goingUp = true;
  int dragFrame = 0;

  ListWorld(int entries, int origin) {
    world = std::make_unique<World>();
    world->MakeCurrent();
    ui = world->AddSystem(std::make_unique<UiSystem>());
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    ui->LayOut();
    RectTransform* vp = MakeRect("Viewport", canvas->transform(), {400, 600});
    viewport = vp->gameObject();
    viewport->AddComponent<Image>()->color = Color(0, 0, 0, 0.3f);
    viewport->AddComponent<RectMask2D>();
    controller = viewport->AddComponent<ScrollPositionController>();
    controller->scrollSensitivity = 5;
    controller->inertia = false;
    controller->snap.enable = false;

    RectTransform* cell = MakeRect("Cell", vp, {360, 100});
    auto* c = cell->gameObject()->AddComponent<LevelCell>();
    c->image = cell->gameObject()->AddComponent<Image>();
    cell->gameObject()->AddComponent<Button>();
    c->message = MakeRect("Label", cell, {200, 80})->gameObject()->AddComponent<Text>();
    c->message->fontSize = 48;
    c->lock = MakeRect("Lock", cell, {60, 60}, {140, 0})->gameObject()->AddComponent<Image>();
    c->pathStart = {0, 360};
    c->pathEnd = {0, -360};
    c->edgeScale = 0.7f;
    cell->gameObject()->SetActive(false);

    list = viewport->AddComponent<LevelList>();
    list->cellTemplate = cell->gameObject();
    // The unlocked frontier sits as far into the stretch in both lists, so both draw as many
    // lock icons.
    list->SetContext(std::make_shared<LevelContext>(LevelContext{0, 7 + origin}));
    list->FollowController(controller);
    std::vector<LevelEntry> levels(static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i) levels[static_cast<size_t>(i)] = {std::to_string(i + 1), i};
    list->UpdateContents(std::move(levels));
    controller->SetDataCount(entries);
    low += origin;
    high += origin;
    controller->JumpTo(low);
    // Automatic scrolls go back and forth: each one that ends starts the next.
    controller->OnItemSelected.AddListener([this](int index) {
      list->context->SelectedIndex = index;
      list->Refresh();
    });
    Step();
  }
  void Step() {
    world->Step(1.0 / 60);
    InputFeed::Reset();
  }
  void StartDrag() { ui->BeginDragOn(viewport, UiSystem::ScreenCenterOf(viewport)); }
  // One frame of a steady drag: a quarter item a frame, turning at the stretch's ends.
  void DragFrame() {
    if (++dragFrame > (high - low) * 4) {
      dragFrame = 1;
      goingUp = !goingUp;
    }
    ui->DragBy({0, goingUp ? 30.0f : -30.0f});
    Step();
  }
  void AutoFrame() {
    if (!controller->autoScrolling())
      controller->ScrollTo(controller->currentPosition() < (low + high) * 0.5f ? high : low, 0.5f);
    Step();
  }
};

// Frames of the two lists interleaved (the order swapped every frame, so neither is favoured),
// each timed on its own.
void BM_ScrollListFrame(benchmark::State& state) {
  Log::SetEcho(false);
  InputFeed::Reset();
  Screen::SetSize(1920, 1080);
  const bool drag = state.range(0) != 0;
  const int origin = state.range(1) != 0 ? 50000 : 0;  // where the big list scrolls
  ListWorld small(20, 0);
  ListWorld big(99999, origin);
  if (drag) {
    small.world->MakeCurrent();
    small.StartDrag();
    big.world->MakeCurrent();
    big.StartDrag();
  }
  using Clock = std::chrono::steady_clock;
  double smallNs = 0, bigNs = 0;
  long long frames = 0;
  auto timed = [&](ListWorld& w, double& total) {
    const auto t0 = Clock::now();
    drag ? w.DragFrame() : w.AutoFrame();
    total += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  };
  for (auto _ : state) {
    if (frames % 2 == 0) {
      timed(small, smallNs);
      timed(big, bigNs);
    } else {
      timed(big, bigNs);
      timed(small, smallNs);
    }
    ++frames;
  }
  state.counters["ns_per_frame_20"] = smallNs / static_cast<double>(frames);
  state.counters["ns_per_frame_99999"] = bigNs / static_cast<double>(frames);
  state.counters["ratio"] = smallNs > 0 ? bigNs / smallNs : 0;
  state.counters["cells_20"] = static_cast<double>(small.list->cells().size());
  state.counters["cells_99999"] = static_cast<double>(big.list->cells().size());
  InputFeed::Reset();
}
BENCHMARK(BM_ScrollListFrame)
    ->ArgNames({"drag", "far"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
