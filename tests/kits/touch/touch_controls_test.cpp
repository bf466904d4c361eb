// The touch controls through real fingers: the stick, the look pad and a button held by three
// fingers at once, toggles, pinch, the zoom pair, hiding, and a layout that keeps the middle of
// the screen free on wide and square screens.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "kits/touch/touch_layout.h"

namespace kits {
namespace {

using engine::Input;
using engine::InputFeed;
using engine::TouchPhase;
using engine::Vector2;

// Finger events go into the input feed, a world step lets the UI hand them to the controls, the
// controls report through the layout's hub, and the engine's input shows the result one frame
// later. That delay is why most tests step at least two frames between a finger event and a check.
// The fixture opens a full-HD screen and lays the canvas out at once, so control centres can be
// read before the first frame. Feed and screen size are global, so they are put back after each
// test.
class TouchWorld : public ::testing::Test {
 protected:
  void Open(int w, int h) {
    engine::Log::SetEcho(false);
    // The feed outlives a single test, so fingers or keys left down by an earlier one are dropped
    // before this world reads it.
    InputFeed::Reset();
    engine::Screen::SetSize(w, h);
    world.AddSystem(std::make_unique<engine::InputSystem>());
    ui = world.AddSystem(std::make_unique<engine::UiSystem>());
    canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>()->screenMatchMode =
        engine::CanvasScaler::ScreenMatchMode::Expand;
    layout = TouchLayout::Build(canvasObject);
    // Control centres come from laid-out rectangles, and tests ask for them before any frame has
    // run.
    ui->LayOut();
  }
  void SetUp() override { Open(1920, 1080); }
  ~TouchWorld() override {
    // A destructor's body runs before its members go, so the feed is emptied while the world still
    // exists.
    InputFeed::Reset();
    engine::Screen::SetSize(1280, 720);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
  }
  // Right only for the current layout: after a change of screen size, lay out again before asking.
  Vector2 At(const engine::Component* c) const {
    return engine::UiSystem::ScreenCenterOf(c->gameObject());
  }
  void Finger(int id, TouchPhase phase, Vector2 p) { InputFeed::TouchEvent(id, phase, p); }

  engine::World world;
  engine::UiSystem* ui = nullptr;
  engine::GameObject* canvasObject = nullptr;
  TouchLayout layout;
};

TEST_F(TouchWorld, ThreeFingersMoveLookAndFireAtOnce) {
  const Vector2 stick = At(layout.joystick->background.get());
  const Vector2 fire = At(layout.Button("Fire1"));
  const Vector2 view{960, 700};
  Finger(1, TouchPhase::Began, stick);
  Finger(2, TouchPhase::Began, view);
  Finger(3, TouchPhase::Began, fire);
  Step();
  // The offset is about 123 long, past the stick's reach, so it is cut to length 1: 55 / 123 =
  // 0.447 across and 110 / 123 = 0.894 up, which the two checks below bracket.
  Finger(1, TouchPhase::Moved, stick + Vector2{55, 110});  // full tilt up and a little right
  Finger(2, TouchPhase::Moved, view + Vector2{40, -20});
  Step(2);  // the controls report in this frame, the engine's input shows it in the next
  EXPECT_TRUE(layout.joystick->pressed);
  EXPECT_GT(Input::GetAxis("Joystick Move Y"), 0.85f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.45f, 0.05f);
  EXPECT_TRUE(Input::GetButton("Fire1"));
  // Finger positions are absolute, so this is a further (40, -20) from the last one. The look axes
  // carry that travel times 0.12: 4.8 and -2.4.
  Finger(2, TouchPhase::Moved, view + Vector2{80, -40});
  Step(2);
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 40 * 0.12f, 1e-3f) << "one frame's travel";
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -20 * 0.12f, 1e-3f);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a resting finger turns nothing";

  // All three lift at the view point, though two began on the stick and the fire button: a control
  // lets go by finger id, wherever the finger ends.
  for (int id : {1, 2, 3}) Finger(id, TouchPhase::Ended, view);
  Step(3);
  EXPECT_FALSE(layout.joystick->pressed);
  EXPECT_FALSE(Input::GetButton("Fire1"));
  EXPECT_FALSE(layout.hub->Reports("Horizontal"));
  // While the hub reports an axis it stands in for the keys, so the key counts only now that the
  // stick has let go. The key stays down until the fixture resets the feed.
  InputFeed::Key(engine::KeyCode::D, true);
  Step();
  EXPECT_GT(Input::GetAxisRaw("Horizontal"), 0.5f) << "the keys have the axis back";
}

TEST_F(TouchWorld, AToggleButtonHoldsBetweenTapsAndLetsGoWhenReleased) {
  TouchButton* aim = layout.Button("Fire2");
  ASSERT_TRUE(aim && aim->toggleMode);
  const Vector2 p = At(aim);
  Finger(4, TouchPhase::Began, p);
  Step();
  Finger(4, TouchPhase::Ended, p);
  Step(3);
  EXPECT_TRUE(aim->toggled);
  EXPECT_TRUE(Input::GetButton("Fire2")) << "held after the finger lifted";
  // No finger is down here, so this has to clear the toggle itself and not just forget touches.
  aim->ReleaseTouches();
  Step(2);
  EXPECT_FALSE(Input::GetButton("Fire2"));
  // Starts from off again: the first tap switches it on, the second off.
  Finger(4, TouchPhase::Began, p);
  Step();
  Finger(4, TouchPhase::Ended, p);
  Step();
  Finger(4, TouchPhase::Began, p);
  Step();
  Finger(4, TouchPhase::Ended, p);
  Step(2);
  EXPECT_FALSE(aim->toggled) << "a second tap switches it off";
}

TEST_F(TouchWorld, TwoFingersOnTheViewPinchTheScrollAxisAndHoldTheLook) {
  const Vector2 a{800, 600}, b{1100, 600};
  Finger(1, TouchPhase::Began, a);
  Finger(2, TouchPhase::Began, b);
  Step();
  // The fingers go from 300 apart to 400 apart. The growth of 100 times 0.004 gives 0.4 on the
  // scroll axis, and the look axis stays unreported meanwhile.
  Finger(1, TouchPhase::Moved, a - Vector2{50, 0});
  Finger(2, TouchPhase::Moved, b + Vector2{50, 0});
  Step(2);
  EXPECT_NEAR(Input::GetAxis("Mouse Scroll Wheel"), 100 * 0.004f, 1e-4f) << "spread: zoom in";
  EXPECT_FALSE(layout.hub->Reports("Mouse X"));
  Finger(2, TouchPhase::Ended, b);
  Step();
  // Finger 1 goes from 750 back to 800, a travel to the right, so the look axis turns positive.
  Finger(1, TouchPhase::Moved, a);
  Step(2);
  EXPECT_GT(Input::GetAxis("Mouse X"), 0.0f) << "one finger left: it looks again";
}

TEST_F(TouchWorld, TheZoomPairNudgesTheScrollAxisWhileHeld) {
  const Vector2 out = At(layout.Button("ZoomOut"));
  Finger(5, TouchPhase::Began, out);
  Step(3);
  // A rate of 1.2 a second spread over 60 frames is 0.02 a frame. The axis shows one frame's
  // share, not a running sum, so the number of frames held doesn't matter.
  EXPECT_NEAR(Input::GetAxis("Mouse Scroll Wheel"), -1.2f / 60, 1e-4f);
  Finger(5, TouchPhase::Ended, out);
  Step(3);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Scroll Wheel"), 0.0f);
}

TEST_F(TouchWorld, HiddenControlsLetGoAndReportNothing) {
  const Vector2 fire = At(layout.Button("Fire1"));
  Finger(1, TouchPhase::Began, fire);
  Step(2);
  ASSERT_TRUE(Input::GetButton("Fire1"));
  // The finger is still down and sends no further event, so hiding alone must release the button.
  layout.hub->SetVisible(false);
  EXPECT_FALSE(layout.hub->visible());
  Step(2);
  EXPECT_FALSE(Input::GetButton("Fire1"));
  EXPECT_FALSE(layout.Button("Fire1")->pressed);
  layout.hub->SetVisible(true);
  EXPECT_TRUE(layout.hub->visible());
}

// Every control on screen, none over the middle, where the crosshair and the target are, nor in
// the strip along the top kept for the game's overlays.
void ExpectMiddleFree(const TouchLayout& layout, int w, int h) {
  // The smaller ratio, matching the canvas scaler's Expand mode. At 1024x768 it is min(0.711,
  // 0.533) = 0.533, so the half size kept free shrinks from 240x160 to about 128x85 pixels.
  const float unit = std::min(static_cast<float>(h) / 1080.0f, static_cast<float>(w) / 1920.0f);
  const Vector2 mid{w * 0.5f, h * 0.5f};
  const Vector2 half = Vector2{240, 160} * unit;
  for (engine::RectTransform* r :
       layout.hub->gameObject()->GetComponentsInChildren<engine::RectTransform>()) {
    // Only the hub's direct children are controls; discs and captions nested in them are skipped.
    // The look pad is left out because it covers the middle on purpose.
    if (r->gameObject()->parent() != layout.hub->gameObject() || r->name() == "LookPad") continue;
    // Corner 0 is the lower left and corner 2 the upper right. The half pixel of slack in the
    // checks absorbs rounding.
    const auto c = r->GetWorldCorners();
    SCOPED_TRACE(r->name() + " at " + std::to_string(w) + "x" + std::to_string(h));
    EXPECT_GE(c[0].x, -0.5f);
    EXPECT_GE(c[0].y, -0.5f);
    EXPECT_LE(c[2].x, w + 0.5f);
    EXPECT_LE(c[2].y, h - TouchLayout::kTopStrip * unit + 0.5f);
    // Two boxes overlap only if they do so on both axes. The comparisons are strict, so a control
    // that just touches the free area passes.
    const bool overlaps = c[0].x < mid.x + half.x && c[2].x > mid.x - half.x &&
                          c[0].y < mid.y + half.y && c[2].y > mid.y - half.y;
    EXPECT_FALSE(overlaps);
  }
}

// No two buttons lie over each other (the stick's touch area may reach under the leans).
void ExpectApart(const TouchLayout& layout) {
  std::vector<engine::RectTransform*> rects;
  for (auto& [name, b] : layout.buttons)
    rects.push_back(static_cast<engine::RectTransform*>(b->transform()));
  // Starting j after i compares each pair once and never a button with itself.
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const auto a = rects[i]->GetWorldCorners(), b = rects[j]->GetWorldCorners();
      const bool overlap = a[0].x < b[2].x && b[0].x < a[2].x && a[0].y < b[2].y && b[0].y < a[2].y;
      EXPECT_FALSE(overlap) << rects[i]->name() << " and " << rects[j]->name();
    }
}

TEST_F(TouchWorld, TheMiddleStaysFreeOnWideAndSquareScreens) {
  // Only the first pair is typed; it fixes the element type for the bare braces after it. The
  // shapes are 16:9, 4:3, 21:9 and 16:10.
  for (const auto& [w, h] : {std::pair{1920, 1080}, {1024, 768}, {2520, 1080}, {1280, 800}}) {
    engine::Screen::SetSize(w, h);
    // Corners are read next with no frame in between, so the new size has to be laid out by hand.
    // The same layout is reused, not rebuilt.
    ui->LayOut();
    ExpectApart(layout);
    ExpectMiddleFree(layout, w, h);
  }
}

// Every caption within its disc's face, by a width of 0.78 em a bold capital.
TEST_F(TouchWorld, CaptionsFitTheirDiscs) {
  for (const auto& [name, b] : layout.buttons) {
    const auto* text = b->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr) << name;
    // A four-letter caption at size 20 measures 0.78 * 80 = 62.4, so its disc must be at least
    // 62.4 / 0.72, about 87 units wide.
    const float width = 0.78f * static_cast<float>(text->fontSize * text->text.size());
    const float disc = static_cast<engine::RectTransform*>(b->transform())->rect().width;
    EXPECT_LE(width, 0.72f * disc) << name << " \"" << text->text << "\"";
    EXPECT_GE(text->fontSize, 15) << name << ": too small to read";
  }
}

}  // namespace
}  // namespace kits
