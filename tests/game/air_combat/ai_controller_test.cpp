// The computer pilot: the target cache, every edge of its four states, firing at whatever is
// in front, the leash, and the escape goal of its rays. The pilot's aircraft has no rigid
// body, so it holds still and the geometry of each case stays as set.
#include "game/air_combat/ai_controller.h"

#include <gtest/gtest.h>

#include "air_fixture.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/terrain_collider.h"
#include "game/air_combat/ai_finder_pool.h"
#include "kits/aircraft_weapons/projectile.h"
#include "kits/aircraft_weapons/weapon_controller.h"

namespace outpost::SkyraidKit::test {
namespace {

// Runs an AIController in frames of 0.02 s against marked objects and reads its state, Target,
// shots and the goal in its FlightSystem. Pilot builds the aircraft, and Lock patrols until a
// target is held, which is where the attack, break-away and leash cases start. Targets come from
// the shared Skyraid::AIPool, which answers a tag only from its second request, so a few frames
// must pass before shots or a lock. Since the pilot stays put, a test causes each change of state
// by moving the mark, moving the pilot or letting time pass.
class AITest : public ArmedAirTest {
 protected:
  AITest() : ArmedAirTest(5) {}

  // A computer pilot at position facing rotation, with one gun of plenty of rounds.
  AIController* Pilot(Vector3 position, Quaternion rotation = Quaternion::identity) {
    GameObject* go = GameObject::Create("Enemy");
    go->transform()->SetPositionAndRotation(position, rotation);
    Gun(go);
    go->AddComponent<FlightSystem>();
    auto* ai = go->AddComponent<AIController>();
    ai->TargetTag = {"Player"};
    // Marks in front are fired at within this range, and a third of it, 100, is the distance that
    // counts as too close.
    ai->DistanceAttack = 300;
    ai->AttackRate = 100;  // every roll fires
    // The rays would set goals of their own; only the avoidance tests want that.
    ai->Avoidance = false;
    return ai;
  }
  // Locks ai onto target: a few patrol frames (the first request of a tag answers nothing).
  void Lock(AIController* ai, GameObject* target) {
    // At most 200 frames, or 4 s, so a lock that never comes ends as a failure instead of a hang.
    for (int i = 0; i < 200 && ai->Target.get() != target; ++i) Frames(1);
    // A failed assert leaves only this helper, and the calling test goes on.
    ASSERT_EQ(ai->Target.get(), target);
    ASSERT_EQ(ai->AIstate, AIState::Attacking);
  }
  static float Now() { return engine::Time::time(); }
  // Frames until ai leaves state, at most seconds; the time it took.
  float TimeIn(AIController* ai, AIState state, float seconds) {
    // Time is read once per frame, so the result is exact to about 0.02 s. If the state never
    // ends, the result is about the limit, so callers must pass a limit above the time they
    // expect.
    const float start = Now();
    while (ai->AIstate == state && Now() - start < seconds) Frames(1);
    return Now() - start;
  }
};

TEST_F(AITest, TheCacheAnswersATagFromItsSecondRequestAndRefreshesOnlyWhenAsked) {
  Frames(1);
  AIFinderPool* pool = Skyraid::AIPool.get();
  ASSERT_NE(pool, nullptr);
  Mark("Player", {0, 0, 100});
  EXPECT_EQ(pool->FindTargetTag("Player"), nullptr) << "the first request searches and waits";
  TargetCollector* c = pool->FindTargetTag("Player");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Targets.size(), 1u);
  Mark("Player", {0, 0, 200});
  Frames(1);  // asked for since the last refresh: searched again
  EXPECT_EQ(c->Targets.size(), 2u);
  // The refresh leaves IsActive false. With no request after it, the next frame does not search,
  // so the third mark stays unknown.
  EXPECT_FALSE(c->IsActive);
  Mark("Player", {0, 0, 300});
  Frames(1);  // nobody asked: left as it was
  EXPECT_EQ(c->Targets.size(), 2u);
  // Repeated requests for one tag share one collector, which is refreshed in place, so c stays
  // usable throughout.
  EXPECT_EQ(pool->TargetTypeCount, 1);
}

TEST_F(AITest, WithoutTheCacheAPatrollingPilotSaysSoAndNeitherFiresNorAvoids) {
  AIController* ai = Pilot({0, 0, 0});
  ai->Avoidance = true;
  Mark("Player", {0, 0, 150});
  GameObject* rock = GameObject::Create("Rock");
  rock->transform()->SetPosition({0, 0, 60});
  rock->AddComponent<engine::BoxCollider>()->SetSize({50, 50, 5});
  Frames(1);
  Skyraid::AIPool.Reset();
  // Cleared here so that the message found below comes from the frames without the cache.
  engine::Log::Clear();
  FlightSystem* f = ai->GetComponent<FlightSystem>();
  f->PositionTarget = {1, 2, 3};
  Frames(5);
  EXPECT_EQ(ai->AIstate, AIState::Patrol);
  // This counts from the start. The one frame with the cache fired nothing either, as a tag's
  // first request yields no targets.
  EXPECT_EQ(Shots(ai), 0);
  EXPECT_TRUE(Vector3::Approximately(f->PositionTarget, {1, 2, 3})) << "no escape goal either";
  EXPECT_TRUE(engine::Log::Contains("Need AIManager placed in this scene"));
}

TEST_F(AITest, IdleTurnsToPatrolOnlyWithinFlyDistanceOfItsGoal) {
  AIController* ai = Pilot({0, 0, 0});
  ai->AIstate = AIState::Idle;
  ai->FlyDistance = 500;
  FlightSystem* f = ai->GetComponent<FlightSystem>();
  // The pilot is at the origin, so the goal is 800 away, beyond 500; the 499 set later is just
  // inside.
  f->PositionTarget = {0, 0, 800};
  Frames(10);
  EXPECT_EQ(ai->AIstate, AIState::Idle);
  f->PositionTarget = {0, 0, 499};
  Frames(1);
  EXPECT_EQ(ai->AIstate, AIState::Patrol);
  // The change of state stamps this time, and the time limits of the later states count from it.
  EXPECT_FLOAT_EQ(ai->timestatetemp, Now());
}

TEST_F(AITest, PatrolLocksAfterTimeToLockOntoATargetWithinDistanceLock) {
  AIController* ai = Pilot({0, 0, 0});
  ai->TimeToLock = 2;
  GameObject* player = Mark("Player", {0, 0, -200});  // behind: nothing fires
  Frames(90);                                         // 1.8 s
  EXPECT_EQ(ai->AIstate, AIState::Patrol);
  EXPECT_FALSE(ai->Target);
  Lock(ai, player);
  EXPECT_GT(Now(), 2.0f);
  EXPECT_TRUE(ai->GetComponent<FlightSystem>()->FollowTarget);
  EXPECT_EQ(ai->WeaponSelected, 0);

  AIController* shortSighted = Pilot({1000, 0, 0});
  // The mark is about 1020 away, far beyond this, so 4 s of patrol must not lock.
  shortSighted->DistanceLock = 100;
  Frames(200);
  EXPECT_FALSE(shortSighted->Target) << "the target is 1000 away";
}

TEST_F(AITest, APatrollingPilotFiresAtEverythingInFrontWithinRangeAndSpeedsUpForTheFar) {
  AIController* ai = Pilot({0, 0, 0});
  ai->DistanceLock = 1;  // no lock: it stays on patrol
  Mark("Player", {0, 0, 150});
  Mark("Player", {20, 0, 200});
  Mark("Player", {0, 0, -150});  // behind
  Frames(2);                     // the cache answers from the second frame
  const int before = Shots(ai);
  Frames(1);
  // The marks are 150 and about 201 away, both under 300, and the second is only about 6 degrees
  // off the nose.
  EXPECT_EQ(Shots(ai) - before, 2) << "one shot at each of the two in front";
  EXPECT_EQ(ai->AIstate, AIState::Patrol);

  // From here all three marks are ahead, but the nearest is 1850 away, too far to fire at.
  AIController* far = Pilot({0, 0, -2000});
  far->DistanceLock = 1;
  FlightSystem* f = far->GetComponent<FlightSystem>();
  Frames(2);
  const float speed = f->MoveSpeed;
  Frames(5);
  EXPECT_GT(f->MoveSpeed, speed) << "full throttle towards what is out of range";
  EXPECT_FLOAT_EQ(f->speedDelta, 1);
  EXPECT_EQ(Shots(far), 0);
}

TEST_F(AITest, AnythingInFrontAndTooCloseMakesItBreakAway) {
  struct Case {
    const char* what;
    float x;  // far apart, each with its own target
    bool locked;
  } cases[] = {{"patrolling", 0, false}, {"attacking", 20000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AIController* ai = Pilot({c.x, 0, 0});
    // A distance of 1 keeps the first pilot on patrol. 1000 lets the second lock its own mark 200
    // away, but not the other case's mark 20000 away.
    ai->DistanceLock = c.locked ? 1000 : 1;
    ai->FlyDistance = 1e9f;  // no battle centre: the leash would count from the origin
    GameObject* player = Mark("Player", {c.x, 0, -200});
    if (c.locked)
      Lock(ai, player);
    else
      Frames(3);
    player->transform()->SetPosition({c.x, 0, 90});  // ahead, inside 300 / 3
    Frames(1);
    EXPECT_EQ(ai->AIstate, AIState::TurnPosition);
    EXPECT_FALSE(ai->attacking);
    // The direction is random, so only its allowed values are checked, not a particular turn.
    for (float d : {ai->directionTurn.x, ai->directionTurn.y, ai->directionTurn.z})
      EXPECT_TRUE(d == -1 || d == 0 || d == 1);
  }
}

TEST_F(AITest, ATargetLeftOutOfTheNoseTooLongMakesItBreakAwayAfterTenOrFiveSeconds) {
  AIController* ai = Pilot({0, 0, 0});
  GameObject* player = Mark("Player", {0, 0, -200});
  Lock(ai, player);
  EXPECT_FALSE(ai->attacking);
  EXPECT_NEAR(TimeIn(ai, AIState::Attacking, 12), 10, 0.05f) << "never in front: 10 s";

  AIController* other = Pilot({5000, 0, 0});
  other->FlyDistance = 1e9f;
  // 200 lies between the too-close limit of 100 and the attack range of 300, so the pilot can fire
  // without breaking away.
  GameObject* second = Mark("Player", {5000, 0, 200});  // in front, in range, not too close
  // Two marks carry the tag by now and the lock may fall on the first one, so each wrong choice is
  // undone and patrol starts over.
  for (int i = 0; i < 400 && other->Target.get() != second; ++i) {
    other->Target.Reset();  // let it lock onto the one in front of it
    other->AIstate = AIState::Patrol;
    Frames(1);
  }
  ASSERT_EQ(other->Target.get(), second);
  // One frame of attacking with the mark in front sets the attacking flag, which selects the
  // shorter limit of 5 s.
  Frames(1);
  EXPECT_TRUE(other->attacking);
  second->transform()->SetPosition({5000, 0, -200});
  // The limit runs from the lock, so the frames already spent attacking are added to what TimeIn
  // measures from now on.
  const float since = Now() - other->timestatetemp;
  EXPECT_NEAR(TimeIn(other, AIState::Attacking, 12) + since, 5, 0.05f)
      << "after firing at it: 5 s from the lock";
}

TEST_F(AITest, AGoneTargetSendsItBackToPatrol) {
  AIController* ai = Pilot({0, 0, 0});
  GameObject* player = Mark("Player", {0, 0, -200});
  Lock(ai, player);
  engine::Destroy(player);
  Frames(2);
  EXPECT_EQ(ai->AIstate, AIState::Patrol);
  EXPECT_FALSE(ai->Target);
}

TEST_F(AITest, ABreakAwayRunsItsGoalAheadAndUpForSevenSecondsThenAttacksAgain) {
  AIController* ai = Pilot({0, 0, 0});
  GameObject* player = Mark("Player", {0, 0, -200});
  Lock(ai, player);
  // 50 ahead is under the limit of 100, so a single frame is enough to break away.
  player->transform()->SetPosition({0, 0, 50});
  Frames(1);
  ASSERT_EQ(ai->AIstate, AIState::TurnPosition);
  FlightSystem* f = ai->GetComponent<FlightSystem>();
  // The target stands still now: no climb or dive from the random direction.
  Frames(1);
  EXPECT_EQ(ai->directionTurn.y, 0);
  const Vector3 before = f->PositionTarget;
  Frames(1);
  // The goal moves on from where it was by a fixed step each frame, not scaled by frame time. With
  // directionTurn (1, 0, -1) the step would be (Speed, Speed / 2, 0): the turn to the side, half
  // of Speed up, and the forward part cancelled.
  const Vector3 step = f->PositionTarget - before;
  EXPECT_NEAR(step.x, ai->directionTurn.x * f->Speed, 1e-3f);
  EXPECT_NEAR(step.z, (1 + ai->directionTurn.z) * f->Speed, 1e-3f);
  EXPECT_NEAR(step.y, f->Speed * 0.5f, 1e-3f);
  player->transform()->SetPosition({0, 0, -200});  // out of the way again
  // The seven seconds count from the stamp made on entering the state. Two frames have passed
  // since, so about 6.96 s are left.
  const float left = 7 - (Now() - ai->timestatetemp);
  EXPECT_NEAR(TimeIn(ai, AIState::TurnPosition, 8), left, 0.05f);
  EXPECT_EQ(ai->AIstate, AIState::Attacking);
}

TEST_F(AITest, TheLeashDropsTheTargetAndSendsItToTheBattleCentre) {
  GameObject* centre = GameObject::Create("BattleCenter");
  centre->transform()->SetPosition({0, 100, 0});
  centre->AddComponent<BattleCenter>();
  struct Case {
    const char* state;
    bool breakAway;
  } cases[] = {{"attacking", false}, {"breaking away", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    AIController* ai = Pilot({0, 100, 400});
    // The leash is measured from the battle centre: the pilot starts 400 away from it, inside
    // 1000, and is later put 1100 away.
    ai->FlyDistance = 1000;
    // The pilot at z = 400 faces +z, so this mark is behind it and the attack goes on undisturbed
    // until the leash is tested.
    GameObject* player = Mark("Player", {0, 100, 200});
    Lock(ai, player);
    if (c.breakAway) {
      // 50 ahead of the pilot, under the limit of 100.
      player->transform()->SetPosition({0, 100, 450});
      Frames(1);
      ASSERT_EQ(ai->AIstate, AIState::TurnPosition);
    }
    Frames(5);
    EXPECT_NE(ai->AIstate, AIState::Idle) << "within the leash";
    ai->transform()->SetPosition({0, 100, 1100});
    Frames(1);
    EXPECT_EQ(ai->AIstate, AIState::Idle);
    EXPECT_FALSE(ai->Target);
    const Vector3 goal = ai->GetComponent<FlightSystem>()->PositionTarget;
    if (!c.breakAway) EXPECT_TRUE(Vector3::Approximately(goal, {0, 100, 0}, 1e-3f));
    // Both are removed so that the next case starts with its own pilot and finds only its own
    // mark; the frame lets the removal take effect.
    engine::Destroy(ai->gameObject());
    engine::Destroy(player);
    Frames(1);
  }
}

TEST_F(AITest, TheFloorHoldsTheGoalAtTheCentresHeight) {
  GameObject* centre = GameObject::Create("BattleCenter");
  centre->transform()->SetPosition({0, 100, 0});
  centre->AddComponent<BattleCenter>()->FixedFloor = true;
  AIController* ai = Pilot({0, 150, 0});
  // The mark is at height 20, below the centre's 100. Following it would pull the goal down to 20,
  // so 100 shows that the floor held.
  GameObject* player = Mark("Player", {0, 20, -300});
  Lock(ai, player);
  Frames(1);
  EXPECT_FLOAT_EQ(ai->GetComponent<FlightSystem>()->PositionTarget.y, 100);
}

// [SECTION] Avoidance
class AvoidanceTest : public AITest {
 protected:
  static void Box(Vector3 centre, Vector3 size) {
    GameObject* g = GameObject::Create("Rock");
    g->tag = "Scene";
    g->transform()->SetPosition(centre);
    g->AddComponent<engine::BoxCollider>()->SetSize(size);
  }
  AIController* Flyer(Vector3 at) {
    AIController* ai = Pilot(at);
    ai->Avoidance = true;
    // Without tags there is nothing to lock onto or fire at, so a changed goal comes from the
    // avoidance rays.
    ai->TargetTag = {};
    return ai;
  }
  static Vector3 Goal(AIController* ai) { return ai->GetComponent<FlightSystem>()->PositionTarget; }
};

TEST_F(AvoidanceTest, AWallOfTerrainAheadSendsItOverTheTop) {
  // Ground at 0 rising in a cliff 30 high at z = 60; the aircraft 10 above it, level.
  auto data = std::make_shared<engine::TerrainData>();
  // 41 samples over a size of 400 are 10 apart.
  data->resolution = 41;
  data->size = {400, 30, 400};
  // Rows run along z with x inside. Sample z lies at z * 10 - 200 in the world, so the height is
  // 1, or 30 units, from z = 26 on. Sample 25 is still 0, so the ground climbs between 50 and 60,
  // across the path of an aircraft at height 10.
  for (int z = 0; z < 41; ++z)
    for (int x = 0; x < 41; ++x) data->heights.push_back(z * 10.0f - 200 >= 60 ? 1.0f : 0.0f);
  GameObject* terrain = GameObject::Create("Terrain");
  terrain->tag = "Scene";
  terrain->transform()->SetPosition({-200, 0, -200});
  terrain->AddComponent<engine::TerrainCollider>()->SetTerrainData(data);
  AIController* ai = Flyer({0, 10, 0});
  Frames(1);
  EXPECT_TRUE(ai->GetComponent<FlightSystem>()->FollowTarget);
  // The goal is 100 along the free probe from the aircraft itself, here about (0, 80.7, 70.7).
  EXPECT_TRUE(Vector3::Approximately(
      Goal(ai), Vector3(0, 10, 0) + Vector3(0, 1, 1).normalized() * 100, 1e-3f));
}

TEST_F(AvoidanceTest, BoxedInItTurnsBackAndInTheOpenItLeavesTheGoalAlone) {
  Box({0, 0, 80}, {400, 400, 10});   // ahead
  Box({0, 50, 0}, {400, 10, 400});   // above
  Box({0, -50, 0}, {400, 10, 400});  // below
  Box({50, 0, 0}, {10, 400, 400});   // right
  Box({-50, 0, 0}, {10, 400, 400});  // left
  AIController* boxed = Flyer({0, 0, 0});
  // Far above the boxes, in the same world, so both outcomes are seen in the same frames.
  AIController* open = Flyer({0, 5000, 0});
  Frames(1);
  // Set after a first frame, so the next one has the chance to overwrite it and must not.
  open->GetComponent<FlightSystem>()->PositionTarget = {7, 5000, 900};
  Frames(1);
  // The diagonals are shut too: a ray up and ahead meets the box above at y = 45, before it gets
  // to the wall. Straight back is free, and the goal goes 100 that way.
  EXPECT_TRUE(Vector3::Approximately(Goal(boxed), {0, 0, -100}, 1e-3f));
  EXPECT_TRUE(Vector3::Approximately(Goal(open), {7, 5000, 900}, 1e-3f));
  EXPECT_FALSE(open->GetComponent<FlightSystem>()->FollowTarget);
}

TEST_F(AvoidanceTest, TheFirstFreeProbeWinsInItsOrder) {
  struct Case {
    const char* blocked;
    Vector3 wall, size;  // besides the wall straight ahead
    Vector3 expected;    // probe in the aircraft's axes
  } cases[] = {
      {"ahead only", {}, {}, {0, 1, 1}},
      {"above too", {0, 60, 60}, {400, 10, 400}, {0, -1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocked);
    // A world per case keeps one case's walls out of the next. AIPool is shared by all worlds, so
    // it is cleared along with it.
    engine::World local;
    Skyraid::AIPool.Reset();
    // The wall reaches only 15 up and down and starts at z = 55. A probe up and ahead is at y = 55
    // by then and passes over it.
    Box({0, 0, 60}, {400, 30, 10});
    // A zero size means no second wall. The slab of the second case has its underside at y = 55
    // and stops the upward probe, so the downward one is next, with its goal at about (0, -70.7,
    // 70.7).
    if (c.size != Vector3::zero) Box(c.wall, c.size);
    AIController* ai = Flyer({0, 0, 0});
    local.Step(kStep);
    EXPECT_TRUE(Vector3::Approximately(Goal(ai), c.expected.normalized() * 100, 1e-3f));
  }
}

}  // namespace
}  // namespace outpost::SkyraidKit::test
