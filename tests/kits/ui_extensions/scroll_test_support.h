// A 1920x1080 UI world with a 400x600 viewport at the screen centre carrying a scroll-position
// controller, and a number list whose cells record every binding.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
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

namespace kits::test {

// Builds a small UI world in which tests scroll a list and read back what its cells were bound to.
// MakeList feeds Numbers into a NumberList, whose cells take their entries through UpdateContent
// and log each binding in a static vector. The list's cells share one NumberContext, which carries
// the press callback and the selected index. The fixture's constructor sets up the world, canvas,
// viewport and controller in that order; a test then calls MakeList, advances time with Step and
// compares ShownIndices with Range.
struct NumberEntry {
  std::string Message;
  int num = 0;
};

class NumberCell;

struct NumberContext {
  std::function<void(NumberCell*)> OnPressedCell;
  int SelectedIndex = -1;
};

// Shows its entry's message and remembers what it was bound to.
class NumberCell : public ScrollListCell<NumberEntry, NumberContext> {
  OUTPOST_COMPONENT(NumberCell, CellBase)

 public:
  engine::Ref<engine::Text> message;
  engine::Ref<engine::Button> button;
  std::string shown;
  bool selectedLook = false;
  // Every binding of every cell: (cell, DataIndex).
  static inline std::vector<std::pair<const NumberCell*, int>> binds;

  // The listener holds a Ref and looks the cell up at press time, so a press that arrives after
  // the cell is gone finds null and does nothing.
  void Start() override {
    if (engine::Button* b = button.get()) {
      engine::Ref<NumberCell> self(this);
      b->onClick.AddListener([self] {
        // A missing context or an unset callback makes the press a no-op; calling an empty
        // std::function would throw.
        if (NumberCell* c = self.get(); c && c->context && c->context->OnPressedCell)
          c->context->OnPressedCell(c);
      });
    }
  }
  void UpdateContent(const NumberEntry& entry) override {
    // Binding a cell again to the same index adds another pair, so tests can count rebinds and not
    // just see the latest state.
    binds.emplace_back(this, DataIndex);
    shown = entry.Message;
    if (engine::Text* t = message.get()) t->text = entry.Message;
    // Worked out only while binding: changing SelectedIndex later leaves the look as it is until
    // the cell is bound again.
    selectedLook = context && context->SelectedIndex == DataIndex;
  }
  static void Reflect(engine::Reflector<NumberCell>& r) {
    r.Field("message", &NumberCell::message).Field("button", &NumberCell::button);
  }
};

class NumberList : public ScrollList<NumberEntry, NumberContext> {
  OUTPOST_COMPONENT(NumberList, ListBase)
};

// Labels count from 1 and num from 0: Numbers(3) gives {"1", 0}, {"2", 1}, {"3", 2}. The count
// must not be negative, as the cast would turn it into a huge size.
inline std::vector<NumberEntry> Numbers(int count) {
  std::vector<NumberEntry> out(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out[static_cast<size_t>(i)] = {std::to_string(i + 1), i};
  return out;
}

class ScrollWorld : public ::testing::Test {
 protected:
  ScrollWorld() {
    engine::Log::SetEcho(false);
    engine::InputFeed::Reset();
    engine::Screen::SetSize(1920, 1080);
    world.AddSystem(std::make_unique<engine::InputSystem>());
    ui = world.AddSystem(std::make_unique<engine::UiSystem>());
    engine::GameObject* c = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas = c->AddComponent<engine::Canvas>();
    c->AddComponent<engine::CanvasScaler>();
    // Lays the canvas out now, before the viewport goes under it, instead of leaving that to the
    // first Step.
    ui->LayOut();
    viewport = MakeRect("Viewport", c->transform(), {400, 600});
    viewport->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.2f);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    controller = viewport->gameObject()->AddComponent<ScrollPositionController>();
    NumberCell::binds.clear();
  }
  // Input, screen size and the binding log are static and outlive the fixture. The log also holds
  // raw cell pointers, which must not be kept once the world member is destroyed after this body.
  ~ScrollWorld() override {
    engine::InputFeed::Reset();
    engine::Screen::SetSize(1280, 720);
    NumberCell::binds.clear();
  }

  // Time moves by a fixed 1/60 s a frame, so Step(30) is half a second however fast the test runs.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
  }

  static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                         engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    return rt;
  }

  // An inactive cell template under the viewport: a pressable image with a label.
  engine::GameObject* MakeCellTemplate() {
    engine::RectTransform* rt = MakeRect("Cell", viewport, {360, 100});
    engine::GameObject* go = rt->gameObject();
    go->AddComponent<engine::Image>();
    auto* cell = go->AddComponent<NumberCell>();
    cell->button = go->AddComponent<engine::Button>();
    cell->message = MakeRect("Label", rt, {300, 80})->gameObject()->AddComponent<engine::Text>();
    // The template sits under the viewport, so left active it would show there beside the list's
    // own cells.
    go->SetActive(false);
    return go;
  }

  // A list of count entries on the viewport, five cells in view, following the controller.
  NumberList* MakeList(int count) {
    auto* list = viewport->gameObject()->AddComponent<NumberList>();
    list->cellTemplate = MakeCellTemplate();
    // The context goes in before UpdateContents, so that cells already have it at their first
    // binding.
    list->SetContext(std::make_shared<NumberContext>());
    list->FollowController(controller);
    list->UpdateContents(Numbers(count));
    controller->SetDataCount(count);
    return list;
  }

  // The DataIndex of every shown cell.
  static std::multiset<int> ShownIndices(const ScrollListBase& list) {
    // A multiset keeps duplicates: two visible cells both bound to 3 give {3, 3}, which does not
    // equal Range(3, 3).
    std::multiset<int> out;
    for (const ScrollListCellBase* c : list.cells())
      if (c->visible()) out.insert(c->DataIndex);
    return out;
  }
  // Both ends are included: Range(2, 4) is {2, 3, 4}, and a last below first gives an empty set.
  static std::multiset<int> Range(int first, int last) {
    std::multiset<int> out;
    for (int i = first; i <= last; ++i) out.insert(i);
    return out;
  }

  engine::Vector2 Centre() const {
    return engine::UiSystem::ScreenCenterOf(viewport->gameObject());
  }

  engine::World world;
  engine::UiSystem* ui = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* viewport = nullptr;
  ScrollPositionController* controller = nullptr;
};

}  // namespace kits::test
