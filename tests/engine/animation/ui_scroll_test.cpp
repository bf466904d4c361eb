// UI motion: a "scroll" clip played at a list position with speed 0, on the local position or
// on a registered component property.
#include "engine/animation/animated_property.h"
#include "engine/animation/animations.h"
#include "tests/engine/animation/animation_test_support.h"

namespace engine::test {
namespace {

// Stands in for a widget whose position is not its transform's.
class Slot : public Component {
  OUTPOST_COMPONENT(Slot, Component)
 public:
  Vector2 anchored;
};

class UiScrollTest : public AnimationTest {};

TEST_F(UiScrollTest, CellFollowsItsPlaceInTheList) {
  // The last argument is the scale at both ends, with full size reached in the middle. A quarter
  // of the way along, y is 300 - 0.25 * 600 = 150 and the scale is halfway from 0.5 to 1, so 0.75.
  auto clip = Animations::ScrollClip(Vector3(0, 300, 0), Vector3(0, -300, 0), 0.5f);
  Animator* cell = MakeAnimated(Animations::SingleStateController("scroll", clip), "Cell");
  struct Place {
    float p;
    float y;
    float scale;
  };
  for (const Place& at :
       {Place{0, 300, 0.5f}, Place{0.25f, 150, 0.75f}, Place{0.5f, 0, 1}, Place{1, -300, 0.5f}}) {
    // Play takes the list position as normalized time. With speed at 0 the following Step applies
    // the pose for that position without moving on from it, so the expected values are exact.
    cell->Play("scroll", -1, at.p);
    cell->speed = 0;
    Step();
    EXPECT_FLOAT_EQ(cell->transform()->localPosition().y, at.y) << at.p;
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, at.scale) << at.p;
  }
  cell->Play("scroll", -1, 1.7f);  // past the end of a clip that does not loop: held at the end
  Step();
  EXPECT_FLOAT_EQ(cell->transform()->localPosition().y, -300);
}

TEST_F(UiScrollTest, RelativeKeysMoveFromTheRestPlace) {
  ScrollClipOptions options;
  options.relative = true;
  auto clip = Animations::ScrollClip(
      {{0, Vector3(-50, 0, 0)}, {1, Vector3(50, 0, 0), Vector3(2, 2, 2)}}, options);
  GameObject* go = GameObject::Create("Cell");
  // This is the rest place that the relative keys are added to. Halfway between the -50 and 50
  // offsets the sum is zero, so the cell must read exactly this position again.
  go->transform()->SetLocalPosition(Vector3(10, 20, 0));
  Animator* a = go->AddComponent<Animator>(Animations::SingleStateController("scroll", clip));
  a->speed = 0;
  a->Play("scroll", -1, 0.5f);
  Step();
  EXPECT_TRUE(Vector3::Approximately(go->transform()->localPosition(), Vector3(10, 20, 0)));
  // The first key gives no scale and counts as 1, so halfway to the second key's 2 the result is
  // 1.5.
  EXPECT_TRUE(Vector3::Approximately(go->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f)));
}

TEST_F(UiScrollTest, SmoothKeysEaseThroughTheMiddleKey) {
  ScrollClipOptions options;
  options.smooth = true;
  auto clip = Animations::ScrollClip(
      {{0, Vector3(0, 0, 0)}, {0.5f, Vector3(0, 10, 0)}, {1, Vector3(0, 0, 0)}}, options);
  Animator* a = MakeAnimated(Animations::SingleStateController("scroll", clip));
  a->speed = 0;
  a->Play("scroll", -1, 0.45f);
  Step();
  // A straight line would read 9 here; eased keys flatten out towards the middle key.
  EXPECT_GT(a->transform()->localPosition().y, 9.5f);
  // The upper bound rules out an overshoot past the middle key. A smoothstep, for example, gives
  // about 9.72 at nine tenths of the way to that key.
  EXPECT_LT(a->transform()->localPosition().y, 10.0f);
}

TEST_F(UiScrollTest, PositionCanDriveARegisteredProperty) {
  // A vector property is registered one float at a time, under its name plus an axis suffix. Both
  // axes need their own getter and setter.
  AnimatedProperties::Register<Slot>(
      "anchored.x", [](const Slot& s) { return s.anchored.x; },
      [](Slot& s, float v) { s.anchored.x = v; });
  AnimatedProperties::Register<Slot>(
      "anchored.y", [](const Slot& s) { return s.anchored.y; },
      [](Slot& s, float v) { s.anchored.y = v; });
  ScrollClipOptions options;
  // These strings must match the component's class name and the part of the registered names
  // before ".x" and ".y".
  options.positionClass = "Slot";
  options.positionProperty = "anchored";
  // At 0.75 the expected values are x = -100 + 0.75 * 200 = 50 and y = 40 - 0.75 * 80 = -20.
  auto clip = Animations::ScrollClip(Vector3(-100, 40, 0), Vector3(100, -40, 0), 1, options);
  GameObject* go = GameObject::Create("Cell");
  Slot* slot = go->AddComponent<Slot>();
  go->transform()->SetLocalPosition(Vector3(7, 8, 9));
  Animator* a = go->AddComponent<Animator>(Animations::SingleStateController("scroll", clip));
  a->speed = 0;
  a->Play("scroll", -1, 0.75f);
  Step();
  EXPECT_FLOAT_EQ(slot->anchored.x, 50);
  EXPECT_FLOAT_EQ(slot->anchored.y, -20);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(7, 8, 9))
      << "the transform is not the position here";
}

}  // namespace
}  // namespace engine::test
