// Button, Slider and Toggle: when they fire, what their values do, and how they read by name.
#include <gtest/gtest.h>

#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_test_support.h"

namespace engine {
namespace {

// Checks the three widgets through direct calls, by-name calls, scripted clicks and drags, and
// touches. The fixtures build on a 1920 by 1080 canvas with its centre at 960,540, from which the
// touch positions are worked out. Listeners gather notifications in a counter or a list, so the
// tests see how many came and in what order. Setters and scripted input act at once, while a touch
// needs a Step.
class Widgets : public test::UiWorld {
 protected:
  void SetUp() override {
    Screen::SetSize(1920, 1080);
    canvas = MakeCanvas();
  }
  RectTransform* canvas = nullptr;
};

// [SECTION] Button

TEST_F(Widgets, ButtonPressFiresOnlyWhenItCan) {
  struct PressCase {
    const char* name;
    bool active, parentActive, interactable, enabled;
    bool fires;
  };
  // After the ready case, each row turns off exactly one condition, so a failure names the
  // condition that was missed.
  const PressCase cases[] = {
      {"ready", true, true, true, true, true},
      {"inactive", false, true, true, true, false},
      {"parent inactive", true, false, true, true, false},
      {"not interactable", true, true, false, true, false},
      {"component disabled", true, true, true, false, false},
  };
  for (const PressCase& c : cases) {
    RectTransform* parent =
        MakeRect("parent", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {});
    Image* img = MakeImage("button", parent, {100, 40});
    Button* b = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    // The listener refers to this pass's clicks, while the button stays in the world after the
    // pass ends. A button from an earlier pass must not be pressed again.
    b->onClick.AddListener([&] { ++clicks; });
    img->gameObject()->SetActive(c.active);
    parent->gameObject()->SetActive(c.parentActive);
    b->interactable = c.interactable;
    b->SetEnabled(c.enabled);
    EXPECT_EQ(b->Press(), c.fires) << c.name;
    EXPECT_EQ(clicks, c.fires ? 1 : 0) << c.name;
    // Call reports whether the name was found, not whether the press fired: for "inactive" it
    // returns true and clicks stays 0. For "ready" it is a second press, which makes the count 2.
    EXPECT_EQ(b->Call("Press"), true) << c.name << ": the operation exists either way";
    EXPECT_EQ(clicks, c.fires ? 2 : 0) << c.name;
  }
}

TEST_F(Widgets, ButtonClickCallsABoundOperation) {
  Image* img = MakeImage("button", canvas, {100, 40});
  Button* b = img->gameObject()->AddComponent<Button>();
  Image* lamp = MakeImage("lamp", canvas, {10, 10});
  Button* other = lamp->gameObject()->AddComponent<Button>();
  // Set explicitly, so that the false checked below can only come from the bound call.
  other->interactable = true;
  b->onClick.AddCall(other, "SetInteractable", OpArg(false));
  Step();
  EXPECT_TRUE(ui->ClickOn(img->gameObject()));
  EXPECT_FALSE(other->interactable);
}

// [SECTION] Slider

class SliderTest : public Widgets {
 protected:
  void SetUp() override {
    // The base SetUp comes first because it makes the canvas that the slider hangs under.
    Widgets::SetUp();
    // The track is 400 wide around 960, so it runs from 760 to 1160 on screen. With the default
    // range of 0 to 1, 100 px are worth 0.25.
    RectTransform* root =
        MakeRect("Slider", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40}, {});
    RectTransform* fillArea = MakeRect("Fill Area", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {});
    // Both x anchors start at the left edge with no width of its own, so the fill's width comes
    // entirely from the anchors the slider moves.
    fill = MakeRect("Fill", fillArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {});
    fill->gameObject()->AddComponent<Image>();
    RectTransform* slideArea =
        MakeRect("Handle Slide Area", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {});
    // The handle has a fixed width of 20 around its anchor, so its centre marks the value on the
    // track.
    handle = MakeRect("Handle", slideArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {20, 0}, {});
    handle->gameObject()->AddComponent<Image>();
    // The image gives a press on the bare track something to hit.
    root->gameObject()->AddComponent<Image>();
    slider = root->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    Step();
  }
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, ValuesAreClampedAndChangesFireOnce) {
  slider->maxValue = 10;
  struct SetCase {
    float set;
    float value;
    bool fires;
  };
  // The order of rows matters, as each starts from the value the last one left. 15 is clamped to
  // 10 and fires; 12 is clamped to 10 as well, which is no change, so it stays quiet.
  const SetCase cases[] = {{3, 3, true},  {3, 3, false}, {15, 10, true},      {12, 10, false},
                           {-2, 0, true}, {0, 0, false}, {7.25f, 7.25f, true}};
  for (const SetCase& c : cases) {
    const size_t before = changes.size();
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
    // An assert rather than an expect, because back() below needs an entry to read.
    ASSERT_EQ(changes.size(), before + (c.fires ? 1 : 0)) << c.set;
    if (c.fires) {
      EXPECT_FLOAT_EQ(changes.back(), c.value);
    }
  }
}

TEST_F(SliderTest, WholeNumbersRound) {
  slider->maxValue = 5;
  slider->wholeNumbers = true;
  slider->SetValue(2.4f);
  EXPECT_FLOAT_EQ(slider->value(), 2);
  slider->SetValue(2.6f);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  slider->SetValue(3.2f);
  // Rounding comes before the comparison with the old value: 3.2 becomes 3, which the slider
  // already holds, so there is no third entry.
  EXPECT_EQ(changes, (std::vector<float>{2, 3})) << "3.2 rounds to the value it had";
}

TEST_F(SliderTest, SilentSetsDoNotNotify) {
  slider->SetValue(0.5f, false);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_TRUE(changes.empty());
  // Called by name with one argument, SetValue notifies, so the list holds this change and not the
  // silent one before it.
  EXPECT_TRUE(slider->Call("SetValue", OpArg(0.25f)));
  EXPECT_EQ(changes, std::vector<float>{0.25f});
  EXPECT_DOUBLE_EQ(slider->GetField("value").Number(), 0.25);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  slider->SetValue(0.25f);
  // From left to right the value becomes the fill's right anchor and the handle's own anchor.
  EXPECT_TRUE(Vector2::Approximately(fill->anchorMax(), {0.25f, 1}, 1e-6f));
  EXPECT_TRUE(Vector2::Approximately(handle->anchorMin(), {0.25f, 0}, 1e-6f));
  const auto fc = fill->GetWorldCorners();
  EXPECT_NEAR(fc[2].x - fc[0].x, 100, 1e-3f) << "a quarter of the 400 px track";
  EXPECT_NEAR(UiSystem::ScreenCenterOf(handle->gameObject()).x, 760 + 100, 1e-3f);
  slider->direction = Slider::Direction::RightToLeft;
  slider->SetValue(0.75f);
  // From right to left the anchor is 1 - value: 1 - 0.75 = 0.25. The fill now reaches from there
  // to the right edge, and the handle stands where 0.25 put it before.
  EXPECT_TRUE(Vector2::Approximately(fill->anchorMin(), {0.25f, 0}, 1e-6f));
  EXPECT_NEAR(UiSystem::ScreenCenterOf(handle->gameObject()).x, 760 + 100, 1e-3f);
}

TEST_F(SliderTest, PressingTheTrackJumpsAndDraggingTheHandleKeepsTheGrip) {
  // A press at three quarters of the track.
  Touch(1, TouchPhase::Began, {760 + 300, 540});
  Step();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  Touch(1, TouchPhase::Moved, {760 + 200, 540});
  Step();
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4f) << "a slider drags without a threshold";
  Touch(1, TouchPhase::Ended, {760 + 200, 540});
  Step();
  // Grab the handle 5 px right of its centre and move 40 px: the value moves by 40 px only.
  const Vector2 grip = UiSystem::ScreenCenterOf(handle->gameObject()) + Vector2(5, 0);
  Touch(1, TouchPhase::Began, grip);
  Step();
  // Taking the pointer's position as it is would give (965 - 760) / 400 = 0.5125.
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4f) << "pressing the handle does not jump";
  Touch(1, TouchPhase::Moved, grip + Vector2(40, 0));
  Step();
  // The grip's 5 px are taken off again: the pointer is at 1005, the handle's centre at 1000, and
  // (1000 - 760) / 400 = 0.6. Without that the value would be 0.6125, well outside the tolerance.
  EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
  Touch(1, TouchPhase::Ended, grip + Vector2(40, 0));
  Step();
}

TEST_F(SliderTest, ScriptedDragMovesTheHandle) {
  // The handle has only an image, so the drag is taken by the slider on an ancestor. It is gripped
  // at the centre, so 100 px of 400 give exactly 0.25.
  ui->BeginDragOn(handle->gameObject(), UiSystem::ScreenCenterOf(handle->gameObject()));
  ui->DragBy({100, 0});
  ui->EndDrag();
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  Step(3);
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f)
      << "Input's copy of the pointer is not delivered again";
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
  slider->interactable = false;
  Touch(1, TouchPhase::Began, {760 + 300, 540});
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 0);
  Touch(1, TouchPhase::Ended, {760 + 300, 540});
  Step();
}

// [SECTION] Toggle

class ToggleTest : public Widgets {
 protected:
  Toggle* MakeToggle(const std::string& name, Vector2 pos, ToggleGroup* group = nullptr) {
    Image* bg = MakeImage(name, canvas, {40, 40}, pos);
    Image* mark = MakeImage("Checkmark", bg->transform(), {30, 30});
    // The mark lies over the background and must not take the hits meant for the toggle.
    mark->raycastTarget = false;
    Toggle* t = bg->gameObject()->AddComponent<Toggle>();
    t->graphic = mark;
    if (group) t->SetGroup(group);
    // Added after SetGroup, so what joining the group does to this toggle itself is not logged.
    t->onValueChanged.AddListener(
        [this, name](bool on) { log.push_back(name + (on ? " on" : " off")); });
    return t;
  }
  std::vector<std::string> log;
};

TEST_F(ToggleTest, SetIsOnNotifiesChangesOnly) {
  Toggle* t = MakeToggle("t", {});
  EXPECT_TRUE(t->isOn());
  t->SetIsOn(true);
  EXPECT_TRUE(log.empty());
  t->SetIsOn(false);
  EXPECT_EQ(log, std::vector<std::string>{"t off"});
  EXPECT_FLOAT_EQ(t->graphic->alphaMultiplier(), 0) << "the mark hides while off";
  // A silent set still updates the state and the mark; only the listeners are left out.
  t->SetIsOn(true, false);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FLOAT_EQ(t->graphic->alphaMultiplier(), 1);
  EXPECT_TRUE(t->GetField("isOn").b);
}

TEST_F(ToggleTest, ClickingFlipsIt) {
  Toggle* t = MakeToggle("t", {});
  Step();
  EXPECT_TRUE(ui->ClickOn(t->gameObject()));
  EXPECT_FALSE(t->isOn());
  // The second flip goes through real input, at the canvas centre where the toggle lies, to show
  // that both routes work.
  Touch(1, TouchPhase::Began, {960, 540});
  Step();
  Touch(1, TouchPhase::Ended, {960, 540});
  Step();
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"t off", "t on"}));
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
  GameObject* g = GameObject::Create("group");
  ToggleGroup* group = g->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("a", {-100, 0}, group);
  Toggle* b = MakeToggle("b", {0, 0}, group);
  Toggle* c = MakeToggle("c", {100, 0}, group);
  Step();
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{c})
      << "each joining toggle that is on wins";
  a->SetIsOn(true);
  EXPECT_FALSE(c->isOn());
  // Drops whatever building the group and switching to a have logged, so the next list holds one
  // switch only.
  log.clear();
  c->SetIsOn(true);
  // The toggle that gives way is notified before the one that takes over.
  EXPECT_EQ(log, (std::vector<std::string>{"a off", "c on"}));
  EXPECT_FALSE(b->isOn());
  c->SetIsOn(false);
  EXPECT_TRUE(c->isOn()) << "the last one on stays on";
  // The refused switch-off notifies nobody, so the log keeps its two entries.
  EXPECT_EQ(log.size(), 2u);
  group->allowSwitchOff = true;
  c->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
  b->SetIsOn(true);
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
}

}  // namespace
}  // namespace engine
