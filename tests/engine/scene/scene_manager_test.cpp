// Scene loading: by name and position at the end of the frame, background loads held at 0.9.
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Steps a world frame by frame and checks which scene SceneManager has active. Each entry in the
// build list counts its runs in gBuilt and creates one named object, which shows whether a scene
// was built and whether the old one is gone. The counts outlive a test, so SetUp clears them
// before it loads Boot at once as the starting scene.
int gBuilt[3];

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    gBuilt[0] = gBuilt[1] = gBuilt[2] = 0;
    SceneManager::SetBuildList({
        {"Boot",
         [] {
           ++gBuilt[0];
           GameObject::Create("BootThing");
         }},
        {"Menu",
         [] {
           ++gBuilt[1];
           GameObject::Create("MenuThing");
         }},
        {"GamePlay",
         [] {
           ++gBuilt[2];
           GameObject::Create("Mission");
         }},
    });
    // The frame counts in the last test depend on this number.
    SceneManager::SetBackgroundReadFrames(3);
    ASSERT_TRUE(SceneManager::LoadNow(0));
  }
  void Frame() { world.Step(1.0 / 60); }
  World world;
};

TEST_F(SceneManagerTest, LoadTakesEffectAtEndOfFrameAndReplacesTheScene) {
  SceneManager::LoadScene("Menu");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot") << "not before the frame ends";
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(GameObject::Find("BootThing"), nullptr);
  EXPECT_NE(GameObject::Find("MenuThing"), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndIgnored) {
  SceneManager::LoadScene("Nowhere");
  SceneManager::LoadScene(7);
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
  EXPECT_TRUE(Log::Contains("scene 'Nowhere' is not in the build list"));
  // A background load of a bad index gives no operation, so callers have to check for null.
  EXPECT_EQ(SceneManager::LoadSceneAsync(-1), nullptr);
}

TEST_F(SceneManagerTest, BackgroundLoadStopsAtNineTenthsUntilActivationIsAllowed) {
  auto op = SceneManager::LoadSceneAsync(2);
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  // Ten frames are well past the three needed for reading, so only the flag can be holding the
  // load back.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  // The scene's builder does not run during the hold, but on activation.
  EXPECT_EQ(gBuilt[2], 0);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
  EXPECT_EQ(gBuilt[2], 1);
}

TEST_F(SceneManagerTest, BackgroundLoadReadsForItsFramesFirst) {
  auto op = SceneManager::LoadSceneAsync("GamePlay");
  Frame();
  Frame();
  // Two of the three reading frames have passed. The third brings progress to 0.9, and the fourth
  // activates the scene.
  EXPECT_LT(op->progress(), 0.9f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
  Frame();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
}

}  // namespace
}  // namespace engine
