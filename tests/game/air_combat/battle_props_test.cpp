// The props of a battle: the turret's aim, fire and re-choice, the repair zone, damage effects
// by hit points, the fading light, the wheel and the cockpit camera's sway.
#include "game/air_combat/battle_props.h"

#include <gtest/gtest.h>

#include "air_fixture.h"
#include "engine/core/random.h"
#include "engine/render/light.h"
#include "game/air_combat/ai_finder_pool.h"
#include "game/air_combat/ai_look.h"
#include "game/air_combat/camera_sway.h"
#include "game/air_combat/wheel.h"
#include "kits/aircraft_weapons/projectile.h"
#include "kits/aircraft_weapons/weapon_controller.h"

namespace outpost::SkyraidKit::test {
namespace {

// Steps a small world 0.02 s at a time and checks how battle props behave over time. The base
// class seeds the random stream and creates the target cache before a test builds anything; the
// turret tests then place an AILook and some targets tagged "Player", advance with Frames, and
// judge the aim by Facing and the fire by rounds gone from the gun. The remaining tests put one
// component on a simple object, change its hit points, speed or active state, and read the effect
// back after further frames.
class PropsTest : public ArmedAirTest {
 protected:
  PropsTest() : ArmedAirTest(3) {}

  // A turret facing +z with one gun, or none.
  AILook* Turret(Vector3 at, bool armed = true) {
    GameObject* g = GameObject::Create("Turret");
    g->transform()->SetPosition(at);
    if (armed) Gun(g);
    auto* look = g->AddComponent<AILook>();
    look->TargetTag = {"Player"};
    look->RandomDelay = 0;
    return look;
  }
  // This name hides the two-argument Mark of ArmedAirTest, so the call to it has to be qualified.
  // The tag must match the TargetTag set in Turret, or the turret would have nothing to find.
  static GameObject* Mark(Vector3 at) { return ArmedAirTest::Mark("Player", at); }
  // Cosine of the angle between the turret's forward axis and the line to the point: 1 is dead
  // ahead, 0 at right angles, -1 behind. For scale, 0.9 is about 26 degrees off and 0.999 under 3.
  static float Facing(AILook* t, Vector3 at) {
    return Vector3::Dot((at - t->transform()->position()).normalized(), t->transform()->forward());
  }

  GameObject* round = nullptr;
};

TEST_F(PropsTest, ATurretTurnsToTheNearestTargetAndFiresOnlyWhenLinedUp) {
  AILook* t = Turret({0, 0, 0});
  // About 424 units away against 900 for the decoy, and at right angles to the turret's +z, so
  // Facing starts at 0 and the turret has a long turn to make before it may fire.
  GameObject* near = Mark({300, 300, 0});
  Mark({-900, 0, 0});
  int firstShotFrame = -1;
  for (int i = 0; i < 300 && firstShotFrame < 0; ++i) {
    // Measured before the step, because turning and firing can both happen within it; the aim
    // before and after brackets the aim at the moment of the shot.
    const float before = Facing(t, near->transform()->position());
    Frames(1);
    if (Shots(t) > 0) {
      firstShotFrame = i;
      EXPECT_GT(before, 0.85f) << "it turns for a while before it fires";
      EXPECT_GT(Facing(t, near->transform()->position()), 0.9f);
    }
  }
  EXPECT_EQ(t->target.get(), near);
  EXPECT_GT(firstShotFrame, 10);
  Frames(200);
  EXPECT_GT(Facing(t, near->transform()->position()), 0.999f);
  EXPECT_GT(Shots(t), 100) << "every frame while lined up";
}

TEST_F(PropsTest, ATurretKeepsItsTargetForThreeSecondsThenChoosesAgain) {
  AILook* t = Turret({0, 0, 0});
  GameObject* first = Mark({0, 0, 400});
  GameObject* second = Mark({0, 0, 600});
  Frames(3);
  ASSERT_EQ(t->target.get(), first);
  // Read as the time of the choice. The two waits below end five steps before and five steps after
  // three seconds from it, so the hold time is pinned from both sides.
  const float chosen = t->timeAIattack;
  first->transform()->SetPosition({2000, 0, -2000});  // out of the cone, now the farther
  while (engine::Time::time() < chosen + 2.9f) Frames(1);
  EXPECT_EQ(t->target.get(), first) << "still tracked";
  while (engine::Time::time() < chosen + 3.1f) Frames(1);
  EXPECT_EQ(t->target.get(), second);
}

TEST_F(PropsTest, ATurretWaitsOutItsDelayAndAnUnarmedOneOnlyTurns) {
  AILook* late = Turret({0, 0, 0});
  // Set before the first step, which is when the delay is drawn. The result is then compared with
  // world time, and the check for no target comes just short of it.
  late->RandomDelay = 10;
  AILook* unarmed = Turret({1000, 0, 0}, false);
  Mark({0, 0, 300});
  Mark({1000, 0, -300});
  Frames(1);
  EXPECT_GE(late->delay, 0);
  EXPECT_LE(late->delay, 10);
  while (engine::Time::time() < late->delay - 0.05f) Frames(1);
  EXPECT_FALSE(late->target);
  Frames(120);
  EXPECT_TRUE(late->target);
  EXPECT_GT(Shots(late), 0);
  // Its nearer target lies 300 units straight behind it, so it has to make a half turn from +z to
  // -z.
  EXPECT_LT(unarmed->transform()->forward().z, -0.99f) << "turned round to its target";
  EXPECT_EQ(Shots(unarmed), 0);
}

TEST_F(PropsTest, ARepairZoneHealsOnEveryEntryWithoutLimit) {
  GameObject* zone = GameObject::Create("Repair");
  zone->transform()->SetPosition({0, 100, 100});
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->SetSize({40, 40, 10});
  // A trigger reports the entry without blocking, so the jet and the crate fly on through the
  // zone.
  box->SetIsTrigger(true);
  zone->AddComponent<HealActive>()->HPFill = 150;
  FlightSystem* f = Aircraft("Jet", {0, 100, 0}, Quaternion::identity, false, true);
  f->HP = 100;
  // A crate with no hit points passes through too.
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->SetPosition({10, 100, 60});
  crate->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
  crate->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  crate->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 50});
  // Putting the jet back at z = 0 makes the second pass a new entry. At 150 points an entry, 100
  // becomes 400; healing on each step of contact would give far more.
  for (int pass = 0; pass < 2; ++pass) {
    Body(f)->SetPosition({0, 100, 0});
    Frames(120);  // through at full speed, and well beyond
  }
  EXPECT_EQ(f->HP, 100 + 2 * 150);
}

TEST_F(PropsTest, DamageEffectsFollowTheHitPointsAndLeaveAnEqualThresholdAlone) {
  auto* damage = GameObject::Create("Jet")->AddComponent<kits::DamageManager>();
  GameObject* smoke = GameObject::Create("Smoke", damage->transform());
  GameObject* fire = GameObject::Create("Fire", damage->transform());
  auto* decay = damage->gameObject()->AddComponent<DamageDecay>();
  decay->DamageLowerThan = {50, 20};
  decay->DecayObject = {smoke, fire};
  // The order matters, since the objects keep their state from one case to the next. At exactly 20
  // the fire stays lit after 10, and 50 is tried twice: after 20 the smoke stays on, after 60 it
  // stays off.
  struct Case {
    int hp;
    bool smoke, fire;
  } cases[] = {{80, false, false}, {30, true, false},  {10, true, true},  {20, true, true},
               {50, true, false},  {60, false, false}, {50, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    damage->HP = c.hp;
    Frames(1);
    EXPECT_EQ(smoke->activeSelf(), c.smoke);
    EXPECT_EQ(fire->activeSelf(), c.fire);
  }
  decay->DamageLowerThan = {50};  // no longer one threshold per object: left alone
  damage->HP = 5;
  Frames(1);
  EXPECT_FALSE(smoke->activeSelf());
}

TEST_F(PropsTest, AFlashFadesToDarkAndShinesAgainWhenSwitchedOnAgain) {
  GameObject* flash = GameObject::Create("Flash");
  auto* light = flash->AddComponent<engine::Light>();
  light->intensity = 2;
  flash->AddComponent<FlashLight>()->LightMult = 2;
  Frames(25);  // half a second
  // Fading by 2 a second takes the light from 2 to 1 in half a second. The tolerance of 0.05
  // allows for one step, which is worth 0.04.
  EXPECT_NEAR(light->intensity, 1, 0.05f);
  Frames(50);
  EXPECT_EQ(light->intensity, 0) << "dark, never below";
  flash->SetActive(false);
  flash->SetActive(true);
  // No frame runs between switching on and this check, so the brightness must come back at once
  // and not at the next step.
  EXPECT_FLOAT_EQ(light->intensity, 2);
  Frames(25);
  EXPECT_NEAR(light->intensity, 1, 0.05f);
}

TEST_F(PropsTest, AWheelTurnsAtItsRate) {
  GameObject* g = GameObject::Create("Propeller");
  g->AddComponent<Wheel>()->Axis = {0, 0, 90};
  Frames(50);  // one second
  // One step turns it 1.8 degrees, so the tolerance of 0.5 would show a single step missed or
  // counted twice.
  EXPECT_NEAR(g->transform()->localEulerAngles().z, 90, 0.5f);
}

TEST_F(PropsTest, ACockpitCameraBobsWithClimbsAndDivesAndSettlesWhenLevel) {
  GameObject* jet = GameObject::Create("Jet");
  jet->transform()->SetPosition({0, 500, 0});
  auto* body = jet->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  GameObject* cam = GameObject::Create("Cockpit", jet->transform());
  cam->transform()->SetLocalPosition({0, 1, 2});
  auto* sway = cam->AddComponent<CameraSway>();
  GameObject* loose = GameObject::Create("Loose");
  loose->transform()->SetPosition({5, 5, 5});
  loose->AddComponent<CameraSway>();
  auto fly = [&](Vector3 v, int steps) {
    for (int i = 0; i < steps; ++i) {
      body->SetVelocity(v);
      Frames(1);
    }
  };
  fly({0, 0, 100}, 50);
  EXPECT_NEAR(cam->transform()->localPosition().y, 1, 0.01f) << "level: no bob";
  EXPECT_NEAR(sway->parentMagnitude, 5, 0.01f);
  // Twenty steps are enough for the camera to settle 0.2 above its resting height of 1; the dive
  // below then takes it through to 0.8.
  fly({0, 100, 0}, 20);
  EXPECT_NEAR(cam->transform()->localPosition().y, 1 + 10 * 0.02f, 0.01f) << "climbing: up";
  fly({0, -100, 0}, 20);
  EXPECT_NEAR(cam->transform()->localPosition().y, 1 - 10 * 0.02f, 0.01f) << "diving: down";
  EXPECT_TRUE(Vector3::Approximately(loose->transform()->position(), {5, 5, 5}))
      << "without a parent nothing moves";
}

TEST_F(PropsTest, ACockpitCameraDoesNotLurchWhenItsAircraftLoopsThroughTheVertical) {
  GameObject* jet = GameObject::Create("Jet");
  GameObject* cam = GameObject::Create("Cockpit", jet->transform());
  cam->AddComponent<CameraSway>();
  float worst = 0;
  // The steps reach 357 degrees, so the jet passes the vertical twice. Euler angles read back
  // there jump by half a turn in yaw and roll, and a lean worked out from them would swing the
  // camera with them.
  for (int i = 0; i < 120; ++i) {
    // Up through the vertical and over the top, 3 degrees a step.
    jet->transform()->SetRotation(Quaternion::Euler(-3.0f * static_cast<float>(i), 0, 0));
    Frames(1);
    worst =
        std::max(worst, Quaternion::Angle(cam->transform()->localRotation(), Quaternion::identity));
  }
  EXPECT_LT(worst, 5) << "it leans with the turn, never swings round";
}

}  // namespace
}  // namespace outpost::SkyraidKit::test
