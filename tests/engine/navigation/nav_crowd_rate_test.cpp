// A large crowd is stepped less often: every frame up to fullRateAgents agents, every second
// frame above, every third above twice as many; between steps the objects move on at the
// agents' velocity, so they still move every frame and get where they go. RemainingAtMost
// answers as remainingDistance does.
#include <gtest/gtest.h>

#include "nav_test_support.h"

namespace engine::navtest {
namespace {

class CrowdRate : public NavFixture {
 protected:
  // n agents in a row on the far side of the block, all sent across it.
  std::vector<NavMeshAgent*> Crowd(int n) {
    std::vector<NavMeshAgent*> out;
    for (int i = 0; i < n; ++i) {
      NavMeshAgent* a = Agent({-12.0f + static_cast<float>(i % 8) * 0.2f, 0,
                               -15.0f + static_cast<float>(i) * 30.0f / static_cast<float>(n)});
      a->speed = 4;
      a->stoppingDistance = 0.5f;
      out.push_back(a);
    }
    return out;
  }
};

TEST_F(CrowdRate, StepsLessOftenAsTheCrowdGrows) {
  Surface(FloorWithBlock());
  NavigationSystem& nav = Nav();
  nav.fullRateAgents = 4;
  const std::vector<NavMeshAgent*> agents = Crowd(4);
  EXPECT_EQ(nav.crowdStride(), 1);
  long long before = nav.crowdSteps();
  Run(60 / 60.0f);
  EXPECT_NEAR(nav.crowdSteps() - before, 60, 1);
  Crowd(4);
  EXPECT_EQ(nav.crowdStride(), 2);
  Crowd(1);
  EXPECT_EQ(nav.crowdStride(), 3);
  before = nav.crowdSteps();
  Run(60 / 60.0f);
  EXPECT_NEAR(nav.crowdSteps() - before, 20, 1);
}

TEST_F(CrowdRate, ObjectsMoveEveryFrameAndArrive) {
  Surface(FloorWithBlock());
  NavigationSystem& nav = Nav();
  nav.fullRateAgents = 2;
  const std::vector<NavMeshAgent*> agents = Crowd(6);
  ASSERT_EQ(nav.crowdStride(), 3);
  for (NavMeshAgent* a : agents)
    ASSERT_TRUE(a->SetDestination({12, 0, a->transform()->position().z}));
  Run(1.0f);  // under way
  NavMeshAgent* first = agents.front();
  Vector3 last = first->transform()->position();
  for (int f = 0; f < 6; ++f) {
    world_->Step(1.0 / 60);
    const Vector3 now = first->transform()->position();
    EXPECT_GT(Vector3::Distance(now, last), 0.02f) << "frame " << f;
    last = now;
  }
  const float took = RunUntil(
      [&] {
        for (NavMeshAgent* a : agents)
          if (!a->RemainingAtMost(a->stoppingDistance + 0.3f)) return false;
        return true;
      },
      20);
  EXPECT_GT(took, 0) << "everyone arrives";
  for (NavMeshAgent* a : agents) EXPECT_FALSE(InsideBlock(a->transform()->position(), 0.2f));
}

TEST_F(CrowdRate, RemainingAtMostAgreesWithRemainingDistance) {
  Surface(FloorWithBlock());
  NavMeshAgent* a = Agent({-12, 0, 0});
  ASSERT_TRUE(a->SetDestination({12, 0, 0}));
  for (int f = 0; f < 600; ++f) {
    world_->Step(1.0 / 60);
    const float d = a->remainingDistance();
    for (float limit : {0.5f, 2.0f, 5.0f, 12.0f, 30.0f})
      ASSERT_EQ(a->RemainingAtMost(limit), d <= limit) << "frame " << f << " at " << d;
  }
}

}  // namespace
}  // namespace engine::navtest
