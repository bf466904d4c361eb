// The rig's geometry: entering third person at 0.45 (0.3 sprinting) easing out to 6.5, pitch
// limits and yaw wrap, aiming at minZoom and back, the scroll zoom's clamps, the wall pull-in
// to -5 with the camera 1.5 from the pivot, tap versus press, the forced move, the landing
// dip, and a scope taking the view to first person.
#include "game/camera/camera_control.h"

#include "engine/core/time.h"
#include "kits/fps/view_motion.h"
#include "tests/kits/fps/fps_fixture.h"

namespace outpost {
namespace {

using engine::Vector3;
using kits::fps::test::FpsWorld;

// Adds the camera control to the fps fixture's camera. The tests drive it through buttons, axes
// and the look angles, then read its fields directly.
class Rig : public FpsWorld {
 protected:
  void BuildRig(bool sprinting = false) {
    Build();
    cam = rig.camera->AddComponent<CameraControl>();
    // The player and the mask are assigned right after the component is added and before the first
    // step, so the control never runs without them.
    cam->playerObj = rig.playerObj;
    cam->clipMask = kits::fps::kMovementMask;
    // The sixty steps let the walker come to rest, so no landing from the start position disturbs
    // the test.
    Step(60);
    // Sprinting needs forward motion and the button together. Both stay held on return, so the
    // walker is still sprinting when the view changes.
    if (sprinting) {
      engine::InputFeed::SetAxis("Vertical", 1);
      Hold("Sprint", true);
      Step(20);
    }
  }
  float Sdt() const { return engine::Time::smoothDeltaTime(); }
  CameraControl* cam = nullptr;
};

// The remainder keeps the sign, so -370 becomes -10 and lies inside -25 to 85, while 445 becomes
// 85, just on the limit. Clamping before the remainder would turn those into -25 and 85 and get
// the first one wrong.
TEST_F(Rig, ClampAngleWrapsByRemainderThenClamps) {
  struct Case {
    float angle, min, max, want;
  } cases[] = {{400, -360, 360, 40}, {-400, -360, 360, -40}, {725, -360, 360, 5},
               {100, -25, 85, 85},   {-30, -25, 85, -25},    {-370, -25, 85, -10},
               {445, -25, 85, 85},   {0, -25, 85, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.angle, c.min, c.max), c.want)
        << c.angle << " in [" << c.min << ", " << c.max << "]";
}

// The parameter is true for sprinting, which gives the closer starting distance.
class Entering : public Rig, public ::testing::WithParamInterface<bool> {};

TEST_P(Entering, ThirdPersonStartsNearAndEasesOutToSixAndAHalf) {
  const bool sprint = GetParam();
  BuildRig(sprint);
  ASSERT_FALSE(cam->thirdPersonActive);
  // Makes sure the walker is in the state the case is named for, as the start distance depends on
  // it.
  ASSERT_EQ(rig.walker->sprintActive, sprint);
  Hold("Camera", true);
  Step();
  EXPECT_TRUE(cam->thirdPersonActive) << "a press enters at once";
  EXPECT_FLOAT_EQ(cam->zoomDistance, 6.5f);
  const float start = sprint ? 0.3f : 0.45f;
  // The distance is set to its start value and eased once within the same step. With a factor of
  // 0.1, for example, 0.45 would already have become 0.45 + 0.1 * 6.05 = 1.055.
  EXPECT_NEAR(cam->smoothedDistance, engine::Mathf::Lerp(start, 6.5f, 9 * Sdt()), 1e-4f);
  Hold("Camera", false);
  StepSeconds(2);
  EXPECT_NEAR(cam->smoothedDistance, 6.5f, 0.01f);
  EXPECT_TRUE(cam->thirdPersonActive) << "the press that entered was no tap";
}

INSTANTIATE_TEST_SUITE_P(Cases, Entering, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sprinting" : "Walking"; });

TEST_F(Rig, PitchIsHeldWithinItsLimitsInThirdPerson) {
  BuildRig();
  Tap("Camera");
  // Only -80 is beyond a limit and is cut to -25. The values 80 and 20 lie inside -25 to 85 and
  // must come through unchanged.
  for (float pitch : {-80.0f, 80.0f, 20.0f}) {
    rig.look->pitch = pitch;
    // Recoil is cleared so that the vertical angle depends on the pitch alone.
    rig.look->recoilPitch = 0;
    Step();
    EXPECT_FLOAT_EQ(cam->vertical, engine::Mathf::Clamp(pitch, -25.0f, 85.0f)) << pitch;
  }
  rig.look->yaw = 170;
  Step();
  EXPECT_FLOAT_EQ(cam->horizontal, 170);
}

TEST_F(Rig, AimingPullsInToMinZoomAndReleasingRestoresTheDistance) {
  BuildRig();
  rig.switcher->SelectWeapon(kits::fps::slots::kM4);
  Tap("Camera");
  StepSeconds(2);
  // The distance to come back to must be in place before aiming starts, or the restore below would
  // prove nothing.
  ASSERT_FLOAT_EQ(cam->zoomDistance, 6.5f);
  Hold("Fire2", true);
  StepSeconds(1);
  EXPECT_TRUE(cam->zoomState);
  EXPECT_FLOAT_EQ(cam->zoomDistance, 1.45f);
  // The old distance is kept aside while aiming, and the release takes zoomDistance back from it.
  EXPECT_FLOAT_EQ(cam->previousZoomDist, 6.5f);
  EXPECT_NEAR(cam->smoothedDistance, 1.45f, 0.01f);
  Hold("Fire2", false);
  Step(2);
  EXPECT_FALSE(cam->zoomState);
  EXPECT_FLOAT_EQ(cam->zoomDistance, 6.5f);
}

TEST_F(Rig, HoldingTheToggleOrbitsAndTheScrollZoomsWithinItsLimits) {
  BuildRig();
  Tap("Camera");
  // Third person is already active, so holding the button now orbits instead of entering the view.
  Hold("Camera", true);
  StepSeconds(0.3f);
  EXPECT_TRUE(cam->rotating) << "held past 0.2 s";
  engine::InputFeed::SetAxis("Mouse Scroll Wheel", 1);
  Step();  // the frame the axis lands in
  EXPECT_FLOAT_EQ(cam->zoomDistance, 1.5f) << "6.5 less 5";
  Step();
  // A further 5 off 1.5 would give -3.5, so the lower clamp takes over.
  EXPECT_FLOAT_EQ(cam->zoomDistance, 1.45f) << "never nearer than minZoom";
  engine::InputFeed::SetAxis("Mouse Scroll Wheel", -1);
  // From 1.45 two notches of 5 would reach 11.45, past the upper limit of 10. Four steps are more
  // than enough to get there.
  Step(4);
  EXPECT_FLOAT_EQ(cam->zoomDistance, 10) << "nor farther than maxZoom";
  engine::InputFeed::ClearAxis("Mouse Scroll Wheel");
  Hold("Camera", false);
  Step(2);
  EXPECT_FALSE(cam->rotating);
  EXPECT_TRUE(cam->thirdPersonActive) << "a long hold is no tap";
}

TEST_F(Rig, AWallBehindPullsTheCameraInToAMetreAndAHalf) {
  BuildRig();
  // Facing +z, the camera goes back along -z: a wall whose face the test sphere (0.3) meets
  // after 2 metres from the wall test's origin.
  const float originZ = Feet().z;
  // The wall's centre is 2.55 behind the origin and its half depth is 0.25, so the near face is
  // 2.3 away. The 0.3 sphere touches it after 2 metres.
  Wall("Behind", {0, 2, originZ - 2.3f - 0.25f}, {10, 6, 0.5f});
  Hold("Camera", true);
  Step();
  // The pull is the hit distance less the zoom distance and a margin: 2 - 6.5 - 0.5 = -5. It is
  // negative because it takes away from the zoom.
  EXPECT_NEAR(cam->targetDistance, 2 - 6.5f - 0.5f, 0.02f);
  // The first step jumps to within half a metre of the target, so the camera does not spend frames
  // inside the wall, and the rest is eased in.
  EXPECT_NEAR(cam->currentDistance, -4.5f, 0.02f) << "in at once";
  Hold("Camera", false);
  StepSeconds(3);
  EXPECT_NEAR(cam->currentDistance, -5, 0.02f);
  // The camera's real distance is the sum of the two, 6.5 - 5 = 1.5.
  EXPECT_NEAR(cam->currentDistance + cam->smoothedDistance, 1.5f, 0.03f);
  const Vector3 along = rig.camera->transform()->position() - cam->camPos;
  EXPECT_NEAR(along.magnitude(), 1.5f, 0.05f) << "the camera stands 1.5 from the pivot";
  // Checks the side as well as the length: the camera must still be behind the player, along -z.
  EXPECT_LT(along.z, -1.4f);
}

TEST_F(Rig, ATapInThirdPersonEasesBackToFirstPersonAndAPressIsNoTap) {
  BuildRig();
  Tap("Camera");
  StepSeconds(1);
  ASSERT_TRUE(cam->thirdPersonActive);
  Hold("Camera", true);
  Step(40);  // longer than 30 frames
  Hold("Camera", false);
  Step(2);
  EXPECT_FALSE(cam->tpSwitching) << "a press is no tap";
  Tap("Camera");
  // A tap starts the change but does not end third person at once. The flag stays up while the
  // camera moves in.
  EXPECT_TRUE(cam->tpSwitching);
  StepSeconds(1);
  EXPECT_FALSE(cam->thirdPersonActive);
  EXPECT_FALSE(cam->tpSwitching);
  // The first person setup is undone in stages, so tpState is read one step after the switch has
  // finished.
  Step();
  EXPECT_FALSE(cam->tpState) << "first person set up again";
  EXPECT_FALSE(rig.look->thirdPerson);
  EXPECT_TRUE(rig.look->enabled());
  // In first person the camera sits on the pivot itself, with no distance left over.
  EXPECT_NEAR(Vector3::Distance(rig.camera->transform()->position(), cam->camPos), 0, 1e-3f);
}

TEST_F(Rig, AForcedMoveSnapsTheFollowAndWithholdsTheDipForThreeQuarters) {
  BuildRig();
  rig.walker->Teleport({30, 0, 30});
  Step();
  EXPECT_NEAR(cam->movingTime, engine::Time::timeSinceLevelLoad(), 0.02f);
  // A follow speed of 0 during the pause means no smoothing, so the camera does not glide across
  // the map after the jump.
  EXPECT_FLOAT_EQ(cam->lerpSpeedAmt, 0);
  EXPECT_NEAR(Vector3::Distance(cam->targetPos, cam->camPos - Vector3(0, cam->dampOrg, 0)), 0,
              0.05f)
      << "no smoothing: the camera is there at once";
  Step(5);
  // The teleport may look like a landing, so the dip has to stay at zero within the pause.
  EXPECT_FLOAT_EQ(rig.playerObj->GetComponent<kits::fps::WeaponBob>()->landDip, 0);
  // Together with the steps before it, this passes the 0.75 s pause, after which smoothing comes
  // back.
  StepSeconds(0.8f);
  EXPECT_GT(cam->lerpSpeedAmt, 0);
}

TEST_F(Rig, ALandingDipsForItsTimeDownThenUp) {
  BuildRig();
  // The centre at 2.9 and a height of 0.2 put the top at 3.0, where the walker is placed. The
  // ledge ends 1.5 ahead, so walking forward leads to a drop of about three metres.
  kits::fps::test::Target* ledge = Wall("Ledge", {0, 2.9f, 50}, {3, 0.2f, 3});
  (void)ledge;
  rig.walker->Teleport({0, 3.0f, 50});
  StepSeconds(1);  // past the forced move's pause
  engine::InputFeed::SetAxis("Vertical", 1);
  float lowest = 0;
  bool sawAir = false;
  // landValue is also 0 before the fall, so that alone cannot end the loop: the walker must have
  // fallen, be grounded, and be 0.4 s past the landing. The 240 steps stop a walker that never
  // falls.
  for (int i = 0; i < 240 && !(sawAir && rig.walker->grounded && cam->landValue == 0 &&
                               engine::Time::timeSinceLevelLoad() > cam->landStartTime + 0.4f);
       ++i) {
    Step();
    sawAir = sawAir || rig.walker->fallingDistance > 1.25f;
    // Keeps the deepest point of the dip, which no single step after the loop could show.
    lowest = std::min(lowest, cam->landValue);
    if (sawAir && rig.walker->grounded && cam->landState) {
      const float t = engine::Time::timeSinceLevelLoad() - cam->landStartTime;
      // In the first half of landTime the view may only be level or going down. The second half
      // brings it back up.
      if (t < cam->landTime * 0.5f) {
        EXPECT_LE(cam->landValue, 0);
      }
    }
  }
  EXPECT_TRUE(sawAir);
  EXPECT_LT(lowest, -0.1f) << "the dip went down";
  EXPECT_FLOAT_EQ(cam->landValue, 0) << "and is over after landTime";
}

TEST_F(Rig, AScopeInThirdPersonGoesToFirstPersonAndBack) {
  BuildRig();
  rig.switcher->SelectWeapon(kits::fps::slots::kSniper);
  Tap("Camera");
  StepSeconds(1.5f);
  ASSERT_TRUE(cam->thirdPersonActive);
  Hold("Fire2", true);
  StepSeconds(0.5f);
  // The scope has to remember that it interrupted third person, because releasing the button
  // returns to that view without another tap.
  EXPECT_TRUE(cam->tpScopeState);
  EXPECT_FALSE(cam->thirdPersonActive);
  Hold("Fire2", false);
  Step(2);
  EXPECT_FALSE(cam->tpScopeState);
  EXPECT_TRUE(cam->thirdPersonActive);
}

}  // namespace
}  // namespace outpost
