/*
 * Checks how a rigidbody turns velocities, forces, drag and direct moves into motion, one fixed
 * step of 0.02 s at a time. Body() builds a ball with a sphere collider, the test changes its
 * settings, Steps() runs the simulation, and the result is read from the body or its transform.
 * Some calls must show their effect with no step in between, so where Steps() stands in a test is
 * part of what it checks. Expected values are written out as the formula the engine has to follow.
 */
#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace engine::testing {
namespace {

using RigidbodyTest = PhysicsTest;

// Sets a velocity in every FixedUpdate, as flight code does.
class Flier : public Component {
  OUTPOST_COMPONENT(Flier, Component)

 public:
  Flier() = default;
  Flier(const Flier&) = default;
  Vector3 wanted;
  // Uses the Rigidbody without a null check, so a Flier may only sit on an object that has one.
  void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(wanted); }
};

Rigidbody* Body(const Vector3& at, bool gravity) {
  GameObject* go = GameObject::Create("body");
  go->transform()->SetPosition(at);
  go->AddComponent<SphereCollider>();
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(gravity);
  return rb;
}

TEST_F(RigidbodyTest, AVelocitySetEveryFixedStepIsFlownExactly) {
  Rigidbody* rb = Body({0, 10, 0}, false);
  auto* flier = rb->gameObject()->AddComponent<Flier>();
  flier->wanted = {3, 0, 4};
  Steps(1);  // starts the component
  // Read after the starting step, so that step's travel is left out. The next 50 steps make 50 *
  // 0.02 = 1 s, and the distance moved equals the velocity.
  const Vector3 start = rb->transform()->position();
  Steps(50);
  const Vector3 moved = rb->transform()->position() - start;
  EXPECT_NEAR(moved.x, 3.0f, 1e-3f);
  EXPECT_NEAR(moved.y, 0.0f, 1e-5f);
  EXPECT_NEAR(moved.z, 4.0f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 3, 1e-5f);
}

TEST_F(RigidbodyTest, GravityAddsItsShareEachStep) {
  Rigidbody* rb = Body({0, 100, 0}, true);
  rb->SetVelocity({0, 5, 0});
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, 5 - 9.81f * 0.02f, 1e-4f);
  // The position moves by the velocity gravity has already changed: 5 - 0.1962 = 4.8038, times
  // 0.02 gives 100.0961. Moving by the old velocity would give 100.1, which is outside the
  // tolerance.
  EXPECT_NEAR(rb->transform()->position().y, 100 + (5 - 9.81f * 0.02f) * 0.02f, 1e-4f);
  Physics::SetGravity({0, 0, 0});
  const float v = rb->velocity().y;
  Steps(3);
  EXPECT_NEAR(rb->velocity().y, v, 1e-5f);
}

// With force 10, mass 2 and a 0.02 s step the modes give 0.1, 0.2, 5 and 10: only Force and
// Impulse divide by mass, only Force and Acceleration scale with the step.
TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRules) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity along x after one step, mass 2
  };
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2 * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Every case places its ball at the origin, so a world of its own keeps the balls from
    // colliding. Body() names no world and relies on the newest one being current.
    World local;
    Rigidbody* rb = Body({0, 0, 0}, false);
    rb->SetMass(2);
    local.Step(0.02f);
    rb->AddForce({10, 0, 0}, c.mode);
    local.Step(0.02f);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
    local.Step(0.02f);  // a continuous force lasts one step only
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
  }
}

TEST_F(RigidbodyTest, DragSlowsAndFrozenRotationStaysPut) {
  Rigidbody* rb = Body({0, 0, 0}, false);
  rb->SetDrag(1);
  rb->SetVelocity({10, 0, 0});
  Steps(1);
  // Drag divides by 1 + drag * step, giving 9.8039. Multiplying by 1 - 0.02 would give 9.8 and
  // fail the tolerance.
  EXPECT_NEAR(rb->velocity().x, 10 / 1.02f, 1e-3f);

  Rigidbody* fixed = Body({5, 0, 0}, false);
  fixed->SetFreezeRotation(true);
  // Without damping, only the freeze can keep the body from turning.
  fixed->SetAngularDrag(0);
  fixed->AddTorque({0, 50, 0}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_TRUE(Quaternion::Approximately(fixed->rotation(), Quaternion::identity));
  EXPECT_TRUE(fixed->freezeRotation());
}

TEST_F(RigidbodyTest, RotationAndPositionSetOnTheBodyReadBackAtOnce) {
  Rigidbody* rb = Body({0, 0, 0}, false);
  Steps(1);
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  rb->SetRotation(turned);
  EXPECT_TRUE(Quaternion::Approximately(rb->rotation(), turned));
  // No step has run since SetRotation, so the call itself must also update the transform.
  EXPECT_TRUE(Quaternion::Approximately(rb->transform()->rotation(), turned));
  // A quarter turn about y carries forward, (0, 0, 1), onto +x.
  Vector3 ahead = rb->rotation() * Vector3::forward;
  EXPECT_NEAR(ahead.x, 1, 1e-5f);
  rb->SetPosition({1, 2, 3});
  EXPECT_EQ(rb->transform()->position(), Vector3(1, 2, 3));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 10, 3}, Vector3::down, hit));
  // The ray must already meet the collider at its new place: centre height 2 plus the ball's
  // radius 0.5.
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
  // Moving the transform by hand teleports the body too.
  rb->transform()->SetPosition({-4, 0, 0});
  Steps(1);
  EXPECT_NEAR(rb->position().x, -4, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowMovePositionAndPushDynamicOnes) {
  GameObject* pusher = Place("pusher", {-3, 0, 0});
  pusher->AddComponent<BoxCollider>()->SetSize({1, 2, 2});
  auto* kin = pusher->AddComponent<Rigidbody>();
  kin->SetIsKinematic(true);
  Rigidbody* ball = Body({0, 0, 0}, false);
  for (int i = 0; i < 40; ++i) {
    // The target builds on the position reached so far, so one step that missed its target would
    // leave the final x short of -3 + 40 * 0.1 = 1.
    kin->MovePosition(kin->position() + Vector3(0.1f, 0, 0));
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-4f);
  EXPECT_GT(ball->transform()->position().x, 1.4f);  // shoved ahead of the pusher's face
  EXPECT_FALSE(kin->IsSleeping());
  // Forces do nothing to a kinematic body.
  kin->AddForce({1000, 0, 0}, ForceMode::VelocityChange);
  Steps(1);
  // A velocity of 1000 would carry it 20 units in this step. Staying at 1 also shows that the last
  // MovePosition leaves no motion behind.
  EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
  Rigidbody* rb = Body({0, 0, 0}, false);
  Steps(1);
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->Sleep();
  rb->AddForce({0, 1, 0}, ForceMode::Impulse);
  // Adding a force wakes the body at once, before a step runs.
  EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, SettingsMadeBeforeTheBodyExistsAreKept) {
  GameObject* go = Place("late", {0, 0, 0});
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  go->AddComponent<BoxCollider>();  // the collider comes after the body
  Steps(10);
  // Ten steps at speed 1 cover 0.2, so the velocity set before there was a collider has survived.
  EXPECT_NEAR(go->transform()->position().x, 0.2f, 1e-4f);
  // Switching the body off turns its collider static where it stands; back on, it moves again.
  rb->SetEnabled(false);
  Steps(5);
  EXPECT_NEAR(go->transform()->position().x, 0.2f, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.2f, 5, 0}, Vector3::down, hit));
  // The component is still on the object, but while it is off the hit must not name it.
  EXPECT_EQ(hit.rigidbody, nullptr);
  rb->SetEnabled(true);
  Steps(5);
  // The velocity outlasts the time switched off: five more steps add 0.1.
  EXPECT_NEAR(go->transform()->position().x, 0.3f, 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionsPushAwayAndFadeWithDistance) {
  Rigidbody* near = Body({1, 0, 0}, false);
  Rigidbody* far = Body({-3, 0, 0}, false);
  Rigidbody* outside = Body({0, 0, 6}, false);
  for (Rigidbody* rb : {near, far, outside})
    rb->AddExplosionForce(10, Vector3::zero, 5, 0, ForceMode::VelocityChange);
  // The push fades in a straight line to zero at radius 5, measured to the body's centre: 8 at
  // distance 1 and -4 at distance 3. Measuring to the ball's surface would give 9 and -5.
  EXPECT_NEAR(near->velocity().x, 10 * (1 - 1.0f / 5), 1e-4f);
  EXPECT_NEAR(far->velocity().x, -10 * (1 - 3.0f / 5), 1e-4f);
  EXPECT_EQ(outside->velocity(), Vector3::zero);
}

}  // namespace
}  // namespace engine::testing
