// Agents on the crowd: walking, arriving, stopping, being off the mesh, warps, rotation,
// scene changes and template copies.
#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "nav_test_support.h"

namespace engine::navtest {
namespace {

// Gives agents orders, lets simulated time pass and compares what the agents report with where
// their objects end up. SetUp lays a surface first, so an agent made in a test normally finds a
// mesh at once. A test that opens a scene of its own loses that mesh and must lay another. Many
// checks depend on the order of order, query and step: some effects must show straight after the
// call, others only once Run has advanced the world.
class NavAgentTest : public NavFixture {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    Surface(FloorWithBlock());
  }
  // Drops y before measuring, so the mesh lying slightly above or below the floor cannot use up a
  // tolerance of 0.01. For example (0, 0.2, 0) and (3, 0, 4) are 5 apart.
  static float Flat(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
  }
};

TEST_F(NavAgentTest, WalksRoundTheBlockAndArrivesWithinStoppingDistance) {
  NavMeshAgent* agent = Agent({-10, 0, 0});
  agent->speed = 4;
  agent->acceleration = 20;
  agent->stoppingDistance = 0.5f;
  ASSERT_TRUE(agent->isOnNavMesh());
  const Vector3 goal{10, 0, 0};
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_NEAR(Flat(agent->destination(), goal), 0, 0.01f);
  Transform* t = agent->transform();
  bool enteredBlock = false;
  float maxSpeed = 0;
  // The condition also does the sampling: each time it is polled it records block contact and top
  // speed, so both checks below cover the whole walk. A result that is not above 0 means the 30
  // seconds ran out.
  const float took = RunUntil(
      [&] {
        enteredBlock |= InsideBlock(t->position());
        maxSpeed = std::max(maxSpeed, agent->velocity().magnitude());
        // Being within stoppingDistance is not enough, as the agent may still be braking there.
        // The speed must have died down too, or the final position would be read too early.
        return !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance &&
               agent->velocity().magnitude() < 0.05f;
      },
      30);
  ASSERT_GT(took, 0) << "stuck at " << t->position().x << ", " << t->position().z;
  EXPECT_FALSE(enteredBlock);
  EXPECT_LE(Flat(t->position(), goal), agent->stoppingDistance + 0.05f);
  EXPECT_LE(maxSpeed, agent->speed + 0.01f);
  // About 26 m round the block at 4 m/s: no teleport, no crawl.
  EXPECT_GT(took, 26.0f / agent->speed * 0.9f);
  // At 4 m/s, 26 m take 6.5 s, so the accepted window runs from 5.85 s to 13 s. The wider upper
  // side leaves room for speeding up and braking.
  EXPECT_LT(took, 26.0f / agent->speed * 2.0f);
  // Arrival does not drop the path. ResetPath, a successful Warp and disabling do.
  EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavAgentTest, RemainingDistanceShrinksAlongTheWay) {
  NavMeshAgent* agent = Agent({-10, 0, -3});
  ASSERT_TRUE(agent->SetDestination({10, 0, 3}));
  // SetDestination only accepts the order; the path is worked out in a later step. Until then the
  // remaining distance is Infinity, so a caller comparing it with a stopping distance does not
  // take the agent for arrived.
  EXPECT_TRUE(agent->pathPending());
  EXPECT_EQ(agent->remainingDistance(), Mathf::Infinity);
  Run(0.1f);
  ASSERT_FALSE(agent->pathPending());
  float last = agent->remainingDistance();
  ASSERT_TRUE(std::isfinite(last));
  // Longer than the straight line, since it counts the way round.
  EXPECT_GT(last, Vector3::Distance({-10, 0, -3}, {10, 0, 3}) + 1);
  for (int second = 0; second < 4; ++second) {
    Run(1);
    const float now = agent->remainingDistance();
    // Half the speed leaves slack for starting up and cornering: at speed 4, each second must take
    // more than 2 m off the remaining distance.
    EXPECT_LT(now, last - agent->speed * 0.5f) << "second " << second;
    last = now;
  }
}

TEST_F(NavAgentTest, StopHaltsTheAgentAndResumeCarriesOn) {
  NavMeshAgent* agent = Agent({-10, 0, 10});
  // Strong enough to bring the agent to rest within the half second allowed for braking below.
  agent->acceleration = 30;
  ASSERT_TRUE(agent->SetDestination({15, 0, 10}));
  Run(1);
  ASSERT_GT(agent->velocity().magnitude(), 1);
  agent->Stop();
  EXPECT_TRUE(agent->isStopped);
  Run(0.5f);  // braking
  // Taken after braking, so the next second measures drift at standstill and not the stopping
  // distance.
  const Vector3 held = agent->transform()->position();
  Run(1);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), held), 0.01f);
  EXPECT_LT(agent->velocity().magnitude(), 0.01f);
  // Stop keeps the path, which is why Resume needs no new destination.
  EXPECT_TRUE(agent->hasPath());
  const float remaining = agent->remainingDistance();
  agent->Resume();
  Run(1);
  EXPECT_GT(Vector3::Distance(agent->transform()->position(), held), 1);
  EXPECT_LT(agent->remainingDistance(), remaining - 1);
}

TEST_F(NavAgentTest, AccelerationLimitsHowFastSpeedBuildsUp) {
  NavMeshAgent* agent = Agent({-10, 0, 10});
  agent->speed = 6;
  agent->acceleration = 10;
  ASSERT_TRUE(agent->SetDestination({15, 0, 10}));
  Run(0.2f);
  // Speed gained is acceleration times time: 10 * 0.2 = 2 m/s, plus 0.2 of tolerance. After 1.7 s
  // in all, acceleration alone would allow 17 m/s, so the later check shows the cap of 6 at work.
  EXPECT_LE(agent->velocity().magnitude(), 10 * 0.2f + 0.2f);
  Run(1.5f);
  EXPECT_NEAR(agent->velocity().magnitude(), 6, 0.3f);
}

struct OffMeshCase {
  const char* name;
  Vector3 at;
};

TEST_F(NavAgentTest, AnAgentOffTheMeshSaysSoRefusesOrdersAndStaysPut) {
  const OffMeshCase cases[] = {
      {"beyond the floor", {60, 0, 0}},
      {"high above the floor", {5, 5, 5}},
      {"under the floor", {5, -4, 5}},
  };
  for (const OffMeshCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that the empty log demanded at the end speaks for this agent
    // alone.
    Log::Clear();
    NavMeshAgent* agent = Agent(c.at);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({10, 0, 10}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    // Off the mesh the distance is Infinity, while an agent on the mesh without a path reports 0.
    // The two must stay distinguishable.
    EXPECT_EQ(agent->remainingDistance(), Mathf::Infinity);
    Run(0.5f);
    // Compared exactly: an agent off the mesh must not write to its transform at all, not even to
    // nudge it.
    EXPECT_EQ(agent->transform()->position(), c.at);
    EXPECT_EQ(agent->velocity(), Vector3::zero);
    EXPECT_TRUE(Log::Lines().empty());
  }
}

TEST_F(NavAgentTest, AnAgentSlightlyOffTheSurfaceSnapsOntoIt) {
  // 0.6 m up is close enough to join the mesh, whereas the 5 m of the case above is not.
  NavMeshAgent* agent = Agent({5, 0.6f, 5});
  ASSERT_TRUE(agent->isOnNavMesh());
  Run(0.05f);
  EXPECT_NEAR(agent->transform()->position().y, 0, 0.25f);
}

TEST_F(NavAgentTest, SetDestinationFarFromTheMeshFails) {
  NavMeshAgent* agent = Agent({-10, 0, 10});
  // Refused in the call itself, with nothing left pending. The agent is on the mesh, so its
  // remaining distance is 0 and not Infinity.
  EXPECT_FALSE(agent->SetDestination({100, 0, 100}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0);
}

TEST_F(NavAgentTest, WarpMovesOnlyOntoTheMesh) {
  NavMeshAgent* agent = Agent({-10, 0, 10});
  ASSERT_TRUE(agent->SetDestination({15, 0, 10}));
  Run(0.5f);
  ASSERT_TRUE(agent->Warp({10, 0, -10}));
  EXPECT_NEAR(Flat(agent->transform()->position(), {10, 0, -10}), 0, 0.01f);
  EXPECT_FALSE(agent->hasPath());
  // Time passes after the warp to show that the old destination is really gone; otherwise the
  // agent would walk away from its new place.
  Run(0.5f);
  EXPECT_NEAR(Flat(agent->transform()->position(), {10, 0, -10}), 0, 0.05f);
  const Vector3 before = agent->transform()->position();
  // A refused warp must leave the agent as it was, both in position and in its place on the mesh.
  EXPECT_FALSE(agent->Warp({80, 0, 0}));
  EXPECT_EQ(agent->transform()->position(), before);
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavAgentTest, MovingTheTransformCarriesTheAgentAlong) {
  NavMeshAgent* agent = Agent({-10, 0, 10});
  ASSERT_TRUE(agent->SetDestination({-10, 0, -15}));
  Run(0.3f);
  agent->transform()->SetPosition({10, 0, 10});
  // The order of these three checks matters. Right after SetPosition, nextPosition still gives the
  // old place; asking isOnNavMesh makes the agent take up the moved transform, and only then does
  // nextPosition give the new one. No step runs in between.
  EXPECT_NEAR(Flat(agent->nextPosition(), {-10, 0, 10}), 0, 1.5f);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(Flat(agent->nextPosition(), {10, 0, 10}), 0, 0.01f);
  // Still heading for the same goal, now from the new place.
  Run(0.5f);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_LT(agent->transform()->position().z, 9.5f);
  // Had the agent been pulled back to its old place, x would be near -10.
  EXPECT_GT(agent->transform()->position().x, 5);
  // Moved off the mesh, it is off it.
  agent->transform()->SetPosition({80, 0, 0});
  // The answer follows the transform without a step, in both directions: coming back onto the
  // floor needs no re-enabling.
  EXPECT_FALSE(agent->isOnNavMesh());
  agent->transform()->SetPosition({0, 0, 15});
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavAgentTest, ResetPathBrakesAndForgetsTheDestination) {
  NavMeshAgent* agent = Agent({-10, 0, 10});
  agent->acceleration = 40;
  ASSERT_TRUE(agent->SetDestination({15, 0, 10}));
  Run(1);
  // The path goes at once but the speed does not: velocity falls over the following steps, hence
  // the run before it is checked.
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0);
  Run(0.5f);
  EXPECT_LT(agent->velocity().magnitude(), 0.05f);
}

TEST_F(NavAgentTest, TheObjectTurnsTowardsWhereItGoesAtAngularSpeed) {
  NavMeshAgent* agent = Agent({-10, 0, 10});
  agent->angularSpeed = 90;
  agent->acceleration = 50;
  // Facing +z, sent towards +x: a 90 degree turn takes about a second.
  ASSERT_TRUE(agent->SetDestination({15, 0, 10}));
  Run(0.5f);
  // The angle to +x starts at 90. Half a second at 90 degrees per second leaves about 45, and the
  // bounds of 30 and 70 allow for a late start and for step size.
  const float halfway = Vector3::Angle(agent->transform()->forward(), Vector3::right);
  EXPECT_GT(halfway, 30);
  EXPECT_LT(halfway, 70);
  Run(1);
  EXPECT_LT(Vector3::Angle(agent->transform()->forward(), Vector3::right), 3);

  NavMeshAgent* still = Agent({-10, 0, -10}, "Fixed");
  // Only the turning is switched off: the object must still travel along x while facing +z.
  still->updateRotation = false;
  ASSERT_TRUE(still->SetDestination({15, 0, -10}));
  Run(1);
  EXPECT_LT(Vector3::Angle(still->transform()->forward(), Vector3::forward), 0.01f);
  EXPECT_GT(still->transform()->position().x, -9);
}

TEST_F(NavAgentTest, WithoutUpdatePositionTheAgentMovesButTheObjectStays) {
  NavMeshAgent* agent = Agent({-10, 0, 10});
  agent->updatePosition = false;
  ASSERT_TRUE(agent->SetDestination({15, 0, 10}));
  Run(1);
  EXPECT_EQ(agent->transform()->position(), Vector3(-10, 0, 10));
  // nextPosition follows the agent's place in the crowd, which has moved over 2 m while the object
  // stood still. Once updatePosition is back on, a short run brings the object to that place.
  EXPECT_GT(agent->nextPosition().x, -8);
  agent->updatePosition = true;
  Run(0.05f);
  EXPECT_NEAR(agent->transform()->position().x, agent->nextPosition().x, 1e-4f);
}

TEST_F(NavAgentTest, DisablingTakesTheAgentOutOfTheCrowd) {
  NavMeshAgent* agent = Agent({-10, 0, 10});
  ASSERT_TRUE(agent->SetDestination({15, 0, 10}));
  EXPECT_EQ(Nav().agents().size(), 1u);
  agent->SetEnabled(false);
  // Leaving the crowd and losing the path both happen inside SetEnabled, before any step.
  EXPECT_TRUE(Nav().agents().empty());
  EXPECT_FALSE(agent->hasPath());
  const Vector3 at = agent->transform()->position();
  Run(0.5f);
  EXPECT_EQ(agent->transform()->position(), at);
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(Nav().agents().size(), 1u);
}

// A sibling component that asks the agent about the mesh from its own enable handler, the
// way a soldier's start-up does, before the agent's own handler has run.
class EarlyAsker : public Component {
  OUTPOST_COMPONENT(EarlyAsker, Component)

 public:
  bool answer = false;
  // Tells an answer of false apart from a handler that never ran or found no agent.
  bool asked = false;
  void OnEnable() override {
    if (auto* a = GetComponent<NavMeshAgent>()) {
      answer = a->isOnNavMesh();
      asked = true;
    }
  }
};

TEST_F(NavAgentTest, ASiblingMayAskBeforeTheAgentsOwnEnable) {
  world_->BeginScene("Field", 0);
  Surface(FloorWithBlock());
  auto* go = GameObject::Create("Soldier");
  go->transform()->SetPosition({-10, 0, 10});
  // Added before the agent so that its handler comes first. It still finds the agent, because
  // components added between BeginScene and EndScene are enabled only once the scene is complete.
  auto* asker = go->AddComponent<EarlyAsker>();
  go->AddComponent<NavMeshAgent>();
  world_->EndScene();
  ASSERT_TRUE(asker->asked);
  EXPECT_TRUE(asker->answer);
  // Answering early must not enrol the agent a second time when its own handler runs.
  EXPECT_EQ(Nav().agents().size(), 1u);
}

TEST_F(NavAgentTest, AgentsEnabledBeforeTheMeshJoinOnceItExists) {
  // An empty scene discards the mesh laid by SetUp, so the agent below is enabled with nothing to
  // stand on.
  world_->BeginScene("Late", 0);
  world_->EndScene();
  NavMeshAgent* agent = Agent({-10, 0, 10});
  EXPECT_FALSE(agent->isOnNavMesh());
  Surface(FloorWithBlock());
  // The new mesh is enough: the agent is neither enabled again nor stepped before it counts as on
  // the mesh.
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({15, 0, 10}));
}

TEST_F(NavAgentTest, ASceneChangeLeavesNoAgentsOrMeshesBehind) {
  world_->BeginScene("First", 0);
  Surface(FloorWithBlock());
  for (int i = 0; i < 5; ++i) Agent({-10, 0, -10 + 4.0f * i});
  world_->EndScene();
  ASSERT_EQ(Nav().agents().size(), 5u);
  // Sets the agents moving, so the scene change happens with paths in use.
  for (NavMeshAgent* a : Nav().agents()) a->SetDestination({10, 0, 0});
  Run(0.5f);
  // A mesh handed over without an owner belongs to the scene it came in.
  NavMeshTileSet tiles;
  Soup pad;
  pad.Floor(10, 0, 100, 100);
  ASSERT_TRUE(NavMeshBuilder::Bake({pad.vertices, pad.indices}, {}, tiles));
  Nav().AddNavMesh(NavMeshData::Create(tiles, {}));
  world_->BeginScene("Second", 1);
  world_->EndScene();
  EXPECT_TRUE(Nav().agents().empty());
  EXPECT_EQ(Nav().navMesh(), nullptr);
  NavMeshHit hit;
  // This point lay on the floor of the first scene, so a hit would mean that its mesh is still
  // answering.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -15}, hit, 2, NavMesh::AllAreas));
  Run(0.5f);  // nothing dangling is stepped
}

TEST_F(NavAgentTest, AnAgentKeptAcrossLoadsSurvivesTheSceneChange) {
  NavMeshAgent* kept = Agent({-10, 0, 10}, "Kept");
  DontDestroyOnLoad(kept->gameObject());
  world_->BeginScene("Next", 1);
  Surface(FloorWithBlock());
  world_->EndScene();
  // Exactly one: the kept agent is neither lost with the old mesh nor enrolled twice on the new
  // one.
  ASSERT_EQ(Nav().agents().size(), 1u);
  EXPECT_TRUE(kept->isOnNavMesh());
  EXPECT_TRUE(kept->SetDestination({15, 0, 10}));
}

TEST_F(NavAgentTest, ATemplateCopyJoinsTheCrowdOnItsOwn) {
  NavMeshAgent* original = Agent({-10, 0, 10}, "Template");
  original->speed = 5;
  GameObject* copyObject =
      Instantiate(original->gameObject(), Vector3(-10, 0, -10), Quaternion::identity);
  auto* copy = copyObject->GetComponent<NavMeshAgent>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->speed, 5);
  EXPECT_TRUE(copy->isOnNavMesh());
  // Settings such as speed are copied, but the place in the crowd must be the copy's own. Sharing
  // an index would make an order to one move the other, which the positions below rule out.
  EXPECT_NE(copy->crowdIndex(), original->crowdIndex());
  ASSERT_TRUE(copy->SetDestination({15, 0, -10}));
  Run(1);
  EXPECT_GT(copy->transform()->position().x, -7);
  EXPECT_NEAR(original->transform()->position().x, -10, 0.01f);
  EXPECT_NEAR(copy->transform()->position().z, -10, 0.3f);
}

TEST_F(NavAgentTest, TheCrowdTakesUpTo256AgentsAndNoMore) {
  std::vector<NavMeshAgent*> agents;
  // Fills rows of 16, spaced 1.1 m: i = 17 is column 1, row 1, at (-16.9, -16.9).
  for (int i = 0; i < NavigationSystem::kMaxAgents; ++i)
    agents.push_back(Agent({-18.0f + (i % 16) * 1.1f, 0, -18.0f + (i / 16) * 1.1f}));
  for (NavMeshAgent* a : agents) ASSERT_TRUE(a->isOnNavMesh());
  NavMeshAgent* extra = Agent({15, 0, 15}, "One too many");
  EXPECT_FALSE(extra->isOnNavMesh());
  EXPECT_TRUE(Log::Contains("crowd is full"));
  // Giving up one place lets the waiting agent in as soon as it is asked, without enabling it
  // again.
  agents.back()->SetEnabled(false);
  EXPECT_TRUE(extra->isOnNavMesh());
}

TEST_F(NavAgentTest, AgentsHeadingForOnePointDoNotPassThroughEachOther) {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 12; ++i) agents.push_back(Agent({-15, 0, -11.0f + 2.0f * i}));
  for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination({15, 0, 0}));
  float closest = 100;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    world_->Step(1.0f / 60);
    // Leaves out the first 60 frames, one second, of the 12 seconds simulated.
    if (frame < 60) continue;
    // Starting j at i + 1 visits each pair once: 66 pairs for 12 agents.
    for (size_t i = 0; i < agents.size(); ++i)
      for (size_t j = i + 1; j < agents.size(); ++j)
        closest = std::min(
            closest, Flat(agents[i]->transform()->position(), agents[j]->transform()->position()));
  }
  // Two radii apart, give or take the separation's softness.
  EXPECT_GT(closest, 0.6f);
  // Twelve agents cannot all stand on one point, so gathering within 6 m counts as arriving.
  for (NavMeshAgent* a : agents) EXPECT_LT(Flat(a->transform()->position(), {15, 0, 0}), 6);
}

}  // namespace
}  // namespace engine::navtest
