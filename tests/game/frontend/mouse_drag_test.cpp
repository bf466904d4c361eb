// MouseDragBehaviour: the height limit, the on-screen test, drags that stop at the limit or
// at the edge, first sight, reset, and controls sharing one stored place by name.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "frontend_fixture.h"
#include "game/frontend/mouse_drag_behaviour.h"

namespace outpost::test {
namespace {

using engine::Prefs;
using engine::Vector2;
using engine::Vector3;

// The fixture runs each drag test on a 1920 x 1080 screen with its own preference store. A control
// at local (0, 0) then stands at world (960, 540), which is how the pointer positions in the tests
// are worked out.
class MouseDragTest : public ::testing::Test {
 protected:
  MouseDragTest() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    // A new in-memory store for each test keeps a place stored under a name such as "Fire" from
    // being taken up by the next test's control of that name.
    Prefs::Use(std::make_unique<engine::MemoryPrefs>());
    engine::SceneManager::SetBuildList({{"Here", [] {}}});
    engine::SceneManager::LoadNow(0);
    Screen(1920, 1080);
  }
  ~MouseDragTest() override { Prefs::Use(nullptr); }

  // The canvas is made on the first call and only laid out again on later ones, so a test can
  // change the screen size and then add controls that start under the new size.
  void Screen(int w, int h) {
    engine::Screen::SetSize(w, h);
    if (!canvas_) {
      canvas_ = UiObject("Canvas", nullptr);
      canvas_->AddComponent<engine::Canvas>();
    }
    canvas_->GetComponent<engine::Canvas>()->LayOut(w, h);
  }
  // A 100 x 100 control at a local position from the screen's middle.
  MouseDragBehaviour* Control(const std::string& name, Vector2 at, float clampNo = 1080) {
    GameObject* g = UiObject(name, canvas_);
    auto* r = static_cast<engine::RectTransform*>(g->transform());
    r->SetSizeDelta({100, 100});
    // The place is set before the component is added, because a first sight stores whatever
    // position the control has as its designed place.
    r->SetAnchoredPosition(at);
    auto* m = g->AddComponent<MouseDragBehaviour>();
    // The limit has to be in place before the starts run, since callers read clampAns and the
    // clamped position as soon as this returns.
    m->clampNo = clampNo;
    world.RunStartsNow();
    return m;
  }
  // Each step is worked out from the starting point, not from the step before, so the last event
  // lands on from + by. The begin event at `from` moves nothing by itself.
  void Drag(MouseDragBehaviour* m, Vector2 from, Vector2 by, int steps = 5) {
    engine::PointerEventData e;
    e.position = from;
    m->OnBeginDrag(e);
    for (int k = 1; k <= steps; ++k) {
      e.position = from + by * (static_cast<float>(k) / static_cast<float>(steps));
      m->OnDrag(e);
    }
    m->OnEndDrag(e);
  }
  static float Y(MouseDragBehaviour* m) { return m->transform()->position().y; }
  static float X(MouseDragBehaviour* m) { return m->transform()->position().x; }

  engine::World world;
  GameObject* canvas_ = nullptr;
};

TEST_F(MouseDragTest, TheHeightLimitFollowsTheScreenHeight) {
  // The limit scales with the height: 540 on 1080 stays 540, while on 1440 it becomes 540 * 1440 /
  // 1080 = 720.
  EXPECT_FLOAT_EQ(Control("A", {0, 0}, 540)->clampAns, 540);
  Screen(2400, 1440);
  MouseDragBehaviour* b = Control("B", {0, 0}, 540);
  EXPECT_FLOAT_EQ(b->clampAns, 720);
  EXPECT_FLOAT_EQ(b->ans1, 1440);
  // A hundredth of the 1440 height.
  EXPECT_FLOAT_EQ(b->ans2, 14.4f);
}

TEST_F(MouseDragTest, AControlIsDraggedUpToTheLimitAndNoHigher) {
  MouseDragBehaviour* m = Control("Stick", {0, -340}, 540);  // world y 200
  Drag(m, {960, 200}, {0, 300}, 3);                          // 100 a step: 300, 400, 500
  EXPECT_FLOAT_EQ(Y(m), 500);
  Drag(m, {960, 500}, {0, 40}, 1);
  EXPECT_FLOAT_EQ(Y(m), 540) << "exactly at the limit is allowed";
  // The three steps ask for 550, 560 and 570, all above the limit, so none of them moves the
  // control.
  Drag(m, {960, 540}, {0, 30}, 3);
  EXPECT_FLOAT_EQ(Y(m), 540);
  // Held above the limit the movement waits; coming back below moves from the held place.
  engine::PointerEventData e;
  e.position = {960, 540};
  m->OnBeginDrag(e);
  e.position = {960, 700};
  m->OnDrag(e);
  // The refused move to 700 must not become the new reference point. Measured from the held 540,
  // the control goes to 540 + (440 - 540) = 440; measured from 700 it would drop by 260 to 280.
  e.position = {900, 440};
  m->OnDrag(e);
  EXPECT_FLOAT_EQ(Y(m), 440);
  EXPECT_FLOAT_EQ(X(m), 900);
}

TEST_F(MouseDragTest, CornersOnTheScreenAndOffIt) {
  MouseDragBehaviour* m = Control("Button", {0, 0});
  auto* r = static_cast<engine::RectTransform*>(m->transform());
  // The corners lie 50 from the centre. Zero counts as inside but the full width and height do
  // not: 1870 + 50 = 1920 is off the screen, 1869 + 50 = 1919 is on it, and 49 - 50 = -1 is off.
  struct Case {
    Vector3 centre;
    bool inside;
  } cases[] = {
      {{50, 50, 0}, true},       // a corner exactly on x = 0 and y = 0
      {{1870, 1030, 0}, false},  // a corner exactly on the width and the height
      {{1869, 1029, 0}, true},
      {{49, 500, 0}, false},
  };
  for (const Case& c : cases) {
    r->SetPosition(c.centre);
    EXPECT_EQ(m->IsRectTransformInsideSreen(r), c.inside) << c.centre.x << ", " << c.centre.y;
  }
  r->SetPosition({1800, 500, 0});
  Drag(m, {1800, 500}, {100, 0}, 2);  // the first step fits, the second would cross the edge
  EXPECT_FLOAT_EQ(X(m), 1850);
}

TEST_F(MouseDragTest, FirstSightStoresTheDesignedPlaceAndResetReturnsToIt) {
  // Local (300, -200) is world (1260, 340), where the drag below begins. The keys ending in x and
  // y hold the current place, those ending in x1 and y1 the default.
  MouseDragBehaviour* m = Control("Fire", {300, -200});
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Firex"), 300);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Firey1"), -200);
  EXPECT_TRUE(engine::Log::Contains("in check"));
  Drag(m, {1260, 340}, {-100, 50});
  // The drag alone writes no key; this call stores the new local place, 300 - 100 = 200 and -200 +
  // 50 = -150.
  m->SetNewPos();
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Firex"), 200);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Firey"), -150);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Firex1"), 300) << "the default stays";
  m->Reset();
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Firex"), 300);
  // Switching the object off and on makes the control read its stored place again, which now holds
  // the default.
  m->gameObject()->SetActive(false);
  m->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(m->transform()->localPosition().x, 300);
}

// A layout saved on a screen of another shape: the place is shown just inside this screen and
// below the limit; the stored keys keep what was saved.
TEST_F(MouseDragTest, AStoredPlacePastTheEdgeShowsJustInside) {
  // The keys are written before the control exists, so it finds a stored place and does not take
  // its designed one. Local 1200 would be world 2160, and -700 would be world -160.
  Prefs::SetFloat("Firex", 1200);
  Prefs::SetFloat("Firey", -700);
  MouseDragBehaviour* fire = Control("Fire", {300, -200});
  // The upper edge is exclusive, so the right side stops at 1919.5 and not 1920. The bottom edge
  // is inclusive, so the lower side may rest exactly on 0.
  EXPECT_FLOAT_EQ(X(fire), 1919.5f - 50) << "its right edge half a pixel in";
  EXPECT_FLOAT_EQ(Y(fire), 50) << "its lower edge on the bottom";
  Prefs::SetFloat("Jumpx", -100);
  Prefs::SetFloat("Jumpy", 500);
  MouseDragBehaviour* jump = Control("Jump", {0, 100}, 900);
  EXPECT_FLOAT_EQ(Y(jump), 900) << "no higher than the limit";
  EXPECT_FLOAT_EQ(X(jump), 860);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Firex"), 1200);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Jumpy"), 500);
  // A first sight would have written the designed 300 here.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Firex1"), 0) << "not seen afresh";
}

TEST_F(MouseDragTest, AnUnsavedDragIsUndoneByTheNextEnable) {
  MouseDragBehaviour* m = Control("Jump", {100, 100});
  Drag(m, {1060, 640}, {-200, 0});
  EXPECT_FLOAT_EQ(m->transform()->localPosition().x, -100);
  m->gameObject()->SetActive(false);
  m->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(m->transform()->localPosition().x, 100);
}

TEST_F(MouseDragTest, ControlsOfOneNameShareOnePlace) {
  MouseDragBehaviour* hud = Control("Crouch", {400, -300});
  MouseDragBehaviour* copy = Control("Crouch", {0, 0});
  EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 400) << "takes the stored place";
  // The copy now stands at the stored (400, -300), which is world (1360, 240), not at its own
  // origin.
  Drag(copy, {1360, 240}, {-100, 0});
  copy->SetNewPos();
  // The first control takes up the place its namesake saved when it is enabled again.
  hud->gameObject()->SetActive(false);
  hud->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(hud->transform()->localPosition().x, 300);
}

TEST_F(MouseDragTest, AControlDesignedAtTheOriginIsSeenAfreshAtEveryEnable) {
  MouseDragBehaviour* m = Control("Middle", {0, 0});
  // The first sight in Control has already logged its line, so the log is emptied to make the
  // check below depend on the second enable alone.
  engine::Log::Clear();
  m->gameObject()->SetActive(false);
  m->gameObject()->SetActive(true);
  EXPECT_TRUE(engine::Log::Contains("in check"));
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Middlex1"), 0);
}

TEST_F(MouseDragTest, DraggingTintsYellowAndEndingTintsWhite) {
  MouseDragBehaviour* m = Control("Heal", {0, 0});
  m->img = m->gameObject()->AddComponent<engine::Image>();
  // Red differs from both tints, so each check proves that a colour was really set.
  m->img->color = engine::Color::red;
  engine::PointerEventData e;
  e.position = {960, 540};
  m->OnBeginDrag(e);
  e.position = {970, 540};
  m->OnDrag(e);
  EXPECT_EQ(m->img->color, engine::Color::yellow);
  m->OnEndDrag(e);
  EXPECT_EQ(m->img->color, engine::Color::white);
}

}  // namespace
}  // namespace outpost::test
