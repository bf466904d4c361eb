/*
 * Steps a physics world and checks which contact and trigger callbacks reach the objects on either
 * side of a pair, how often, and with what data. Typically a test builds a slab or trigger box and
 * a moving body, attaches a CallbackLog before the first step so that the enter is not missed,
 * runs a set number of steps and counts entries by name. Positions are compared as well, so a
 * callback without the matching push shows up. Two tests make a world of their own for each case
 * instead of using the fixture's.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_support.h"

namespace engine::testing {
namespace {

class ContactTest : public PhysicsTest {
 protected:
  // A 10 x 1 x 10 static slab whose top is at y = 0.
  BoxCollider* Ground() { return Box("ground", {0, -0.5f, 0}, {10, 1, 10}); }
  // A dynamic unit box with its bottom at the given height.
  Rigidbody* Crate(float bottom, const std::string& name = "crate") {
    // Place sets the centre, and half the unit box is 0.5, so bottom 1.25 puts the centre at 1.75.
    GameObject* go = Place(name, {0, bottom + 0.5f, 0});
    go->AddComponent<BoxCollider>();
    return go->AddComponent<Rigidbody>();
  }
};

TEST_F(ContactTest, ADroppedBoxEntersOnceThenStaysThenExitsWhenLifted) {
  BoxCollider* ground = Ground();
  auto* groundLog = ground->gameObject()->AddComponent<CallbackLog>();
  // The fall lasts about sqrt(2 * 1.25 / 9.81) = 0.5 s, so the 60 steps have to cover it and still
  // leave more than 30 resting steps for the stay count.
  Rigidbody* crate = Crate(1.25f);
  auto* log = crate->gameObject()->AddComponent<CallbackLog>();
  Steps(60);

  // An ASSERT, because First returns null when there is no such entry and the lines below read
  // through it.
  ASSERT_EQ(log->Count("collision enter"), 1);
  const CallbackLog::Entry* enter = log->First("collision enter");
  EXPECT_EQ(enter->other, ground);
  // Falling 1.25 m gives about 4.95 m/s at impact; the ground is still, so it comes up at the box.
  const float impact = std::sqrt(2 * 9.81f * 1.25f);
  // Relative velocity is the other side's minus this one's: 0 - (-4.95) = +4.95 on y. The
  // tolerance leaves room for the impact falling between two steps.
  EXPECT_NEAR(enter->relativeVelocity.y, impact, 0.3f);
  EXPECT_NEAR(enter->relativeVelocity.x, 0, 1e-3f);
  ASSERT_FALSE(enter->contacts.empty());
  for (const ContactPoint& p : enter->contacts) {
    EXPECT_NEAR(p.point.y, 0, 0.05f);
    EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // out of the ground, towards the box
    EXPECT_EQ(p.otherCollider, ground);
    EXPECT_EQ(p.thisCollider, crate->GetComponent<BoxCollider>());
  }
  EXPECT_GT(log->Count("collision stay"), 30);
  EXPECT_EQ(log->Count("collision exit"), 0);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(crate->position().y, crate->transform()->position().y, 1e-5f);
  // The static side hears about it too, from its own point of view.
  ASSERT_EQ(groundLog->Count("collision enter"), 1);
  EXPECT_EQ(groundLog->First("collision enter")->other, crate->GetComponent<BoxCollider>());
  // Seen from the slab the same subtraction gives -4.95 - 0, and the normal below flips as well.
  EXPECT_NEAR(groundLog->First("collision enter")->relativeVelocity.y, -impact, 0.3f);
  EXPECT_NEAR(groundLog->First("collision enter")->contacts.front().normal.y, -1, 1e-3f);

  // With gravity off and no speed left, the box hangs where it is put, so the lift ends the
  // contact and nothing can start another.
  crate->SetUseGravity(false);
  crate->SetVelocity(Vector3::zero);
  crate->SetPosition({0, 3, 0});
  Steps(2);
  EXPECT_EQ(log->Count("collision exit"), 1);
  EXPECT_EQ(log->First("collision exit")->other, ground);
  EXPECT_EQ(groundLog->Count("collision exit"), 1);
  const size_t settled = log->entries.size();
  Steps(5);
  EXPECT_EQ(log->entries.size(), settled);
  EXPECT_NEAR(crate->transform()->position().y, 3, 1e-4f);
}

TEST_F(ContactTest, ABodysChildColliderReportsToItsObjectAndTheBodysObject) {
  BoxCollider* ground = Ground();
  GameObject* root = Place("root", {0, 2, 0});
  auto* body = root->AddComponent<Rigidbody>();
  auto* rootLog = root->AddComponent<CallbackLog>();
  GameObject* foot = GameObject::Create("foot", root->transform());
  // The foot starts at y 1 with its bottom at 0.5, so the body falls 0.5 and the root goes from 2
  // to 1.5.
  foot->transform()->SetLocalPosition({0, -1, 0});
  auto* footBox = foot->AddComponent<BoxCollider>();
  auto* footLog = foot->AddComponent<CallbackLog>();
  Steps(60);
  ASSERT_EQ(footLog->Count("collision enter"), 1);
  ASSERT_EQ(rootLog->Count("collision enter"), 1);
  EXPECT_EQ(footLog->First("collision enter")->other, ground);
  EXPECT_EQ(footLog->First("collision enter")->contacts.front().thisCollider, footBox);
  // The root rests 1.5 above the ground: its foot's bottom is on it.
  EXPECT_NEAR(body->transform()->position().y, 1.5f, 0.02f);
  EXPECT_NEAR(foot->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, IgnoredPairsAndLayersFallThrough) {
  struct Case {
    const char* name;
    bool ignorePair, ignoreLayers;
  };
  for (const Case c :
       {Case{"pair", true, false}, Case{"layers", false, true}, Case{"neither", false, false}}) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh world, and the loop steps it directly because Steps would advance the
    // fixture's. The case that ignores nothing runs last, so it fails if an ignore set by an
    // earlier case outlives that case's world.
    World local;
    BoxCollider* ground = Ground();
    Rigidbody* crate = Crate(0.5f);
    crate->gameObject()->layer = 8;
    auto* log = crate->gameObject()->AddComponent<CallbackLog>();
    if (c.ignorePair) Physics::IgnoreCollision(ground, crate->GetComponent<BoxCollider>());
    if (c.ignoreLayers) Physics::IgnoreLayerCollision(0, 8);
    for (int i = 0; i < 50; ++i) local.Step(local.time().fixedDeltaTime);
    const bool ignored = c.ignorePair || c.ignoreLayers;
    EXPECT_EQ(log->Count("collision enter"), ignored ? 0 : 1);
    if (ignored)
      EXPECT_LT(crate->position().y, -1.0f);
    else
      EXPECT_GT(crate->position().y, 0.4f);
  }
}

// An ignore set during a contact counts as a parting and so reports an exit, unlike switching a
// collider off or destroying it, which ends the pair without one.
TEST_F(ContactTest, SwitchingAnIgnoreOnWhileTouchingEndsTheContact) {
  BoxCollider* ground = Ground();
  Rigidbody* crate = Crate(0.0f);
  auto* log = crate->gameObject()->AddComponent<CallbackLog>();
  Steps(10);
  ASSERT_EQ(log->Count("collision enter"), 1);
  Physics::IgnoreCollision(ground, crate->GetComponent<BoxCollider>());
  Steps(30);
  EXPECT_EQ(log->Count("collision exit"), 1);
  EXPECT_LT(crate->position().y, -0.5f);
}

// A trigger volume at the origin, entered by three kinds of mover.
TEST_F(ContactTest, TriggersEnterAndExitOnceEachWithTheRightOther) {
  enum Mover { Falling, Kinematic, MovedByCode };
  // The zone spans -1 to 1 and the sphere's radius is 0.25, so they overlap while the centre is
  // within 1.25. The sideways movers start at x -3 and cover 60 * 0.1 = 6, ending near 3: about 25
  // steps inside, then clear on the far side.
  for (Mover m : {Falling, Kinematic, MovedByCode}) {
    SCOPED_TRACE(m);
    World local;
    BoxCollider* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->gameObject()->AddComponent<CallbackLog>();
    GameObject* mover = Place("mover", m == Falling ? Vector3(0, 3, 0) : Vector3(-3, 0, 0));
    auto* moverBox = mover->AddComponent<SphereCollider>();
    moverBox->SetRadius(0.25f);
    auto* moverLog = mover->AddComponent<CallbackLog>();
    Rigidbody* body = nullptr;
    // The mover moved by code has no body at all: only its transform changes, and that must still
    // be enough to trigger the zone.
    if (m != MovedByCode) body = mover->AddComponent<Rigidbody>();
    if (m == Kinematic) body->SetIsKinematic(true);
    for (int i = 0; i < 60; ++i) {
      if (m == Kinematic) body->MovePosition(body->position() + Vector3(0.1f, 0, 0));
      if (m == MovedByCode) mover->transform()->Translate({0.1f, 0, 0}, Space::World);
      local.Step(local.time().fixedDeltaTime);
    }
    EXPECT_EQ(zoneLog->Count("trigger enter"), 1);
    EXPECT_EQ(zoneLog->Count("trigger exit"), 1);
    EXPECT_GT(zoneLog->Count("trigger stay"), 5);
    ASSERT_NE(zoneLog->First("trigger enter"), nullptr);
    EXPECT_EQ(zoneLog->First("trigger enter")->other, moverBox);
    EXPECT_EQ(moverLog->Count("trigger enter"), 1);
    EXPECT_EQ(moverLog->Count("trigger exit"), 1);
    ASSERT_NE(moverLog->First("trigger enter"), nullptr);
    EXPECT_EQ(moverLog->First("trigger enter")->other, zone);
    EXPECT_EQ(zoneLog->Count("collision enter"), 0);  // triggers never report solid contacts
  }
}

// Box against box has an algorithm of its own in Bullet; a falling crate must be seen too.
TEST_F(ContactTest, ABoxFallingThroughABoxTriggerEntersAndExits) {
  BoxCollider* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
  zone->SetIsTrigger(true);
  auto* log = zone->gameObject()->AddComponent<CallbackLog>();
  Rigidbody* crate =
      Box("crate", {0, 3, 0}, {0.5f, 0.5f, 0.5f})->gameObject()->AddComponent<Rigidbody>();
  Steps(60);
  EXPECT_LT(crate->position().y, -1.5f);
  EXPECT_EQ(log->Count("trigger enter"), 1);
  EXPECT_EQ(log->Count("trigger exit"), 1);
  EXPECT_EQ(log->Count("collision enter"), 0);
}

TEST_F(ContactTest, StaticCollidersThatNeverMoveNeverTriggerEachOther) {
  BoxCollider* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
  zone->SetIsTrigger(true);
  auto* log = zone->gameObject()->AddComponent<CallbackLog>();
  // Spans x 0 to 1, well inside the zone, yet neither side has a body or moves, so the overlap
  // yields no callback.
  Box("wall", {0.5f, 0, 0});
  Steps(5);
  EXPECT_TRUE(log->entries.empty());
}

TEST_F(ContactTest, DisablingOrDestroyingAColliderEndsItsPairsSilently) {
  BoxCollider* ground = Ground();
  auto* groundLog = ground->gameObject()->AddComponent<CallbackLog>();
  Rigidbody* a = Crate(0.0f, "a");
  Rigidbody* b = Crate(0.0f, "b");
  // Both crates are made at x 0; this one is moved aside before the first step so that they never
  // touch each other.
  b->SetPosition({3, 0.5f, 0});
  auto* logA = a->gameObject()->AddComponent<CallbackLog>();
  Steps(5);
  ASSERT_EQ(logA->Count("collision enter"), 1);
  ASSERT_EQ(groundLog->Count("collision enter"), 2);
  a->GetComponent<BoxCollider>()->SetEnabled(false);
  Destroy(b->gameObject());
  Steps(5);
  EXPECT_EQ(logA->Count("collision exit"), 0);
  EXPECT_EQ(groundLog->Count("collision exit"), 0);
  const int staysBefore = groundLog->Count("collision stay");
  Steps(3);
  EXPECT_EQ(groundLog->Count("collision stay"), staysBefore);
  // Switched back on, the crate starts a fresh pair.
  a->SetPosition({0, 0.5f, 0});
  // The log keeps its old entries, so the second enter makes the count 2. The crate is set back on
  // the slab first, since its body had no collider to hold it up meanwhile.
  a->GetComponent<BoxCollider>()->SetEnabled(true);
  Steps(3);
  EXPECT_EQ(logA->Count("collision enter"), 2);
}

TEST_F(ContactTest, ATemplateCopyCollidesOnItsOwn) {
  Ground();
  Rigidbody* original = Crate(5.0f, "template");
  original->SetUseGravity(false);
  original->transform()->SetPosition({20, 5, 0});  // floats off to the side
  auto* originalLog = original->gameObject()->AddComponent<CallbackLog>();
  Steps(1);
  GameObject* copy = Instantiate(original->gameObject(), Vector3(2, 1.5f, 2), Quaternion::identity);
  auto* copyBody = copy->GetComponent<Rigidbody>();
  ASSERT_NE(copyBody, nullptr);
  // The original has gravity off, so the copy's is switched on to make it fall from a bottom
  // height of 1.
  copyBody->SetUseGravity(true);
  Steps(60);
  auto* copyLog = copy->GetComponent<CallbackLog>();
  ASSERT_NE(copyLog, nullptr);
  EXPECT_EQ(copyLog->Count("collision enter"), 1);
  EXPECT_EQ(originalLog->Count("collision enter"), 0);
  EXPECT_NEAR(copy->transform()->position().x, 2, 0.02f);
  EXPECT_NEAR(copy->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(original->transform()->position().y, 5, 1e-4f);
  // The copy answers queries as itself.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 10, 2}, Vector3::down, hit));
  EXPECT_EQ(hit.collider, copy->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, copyBody);
}

}  // namespace
}  // namespace engine::testing
