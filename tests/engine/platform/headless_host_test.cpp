// The headless host: fixed frames, the systems it installs, and skipped screenshots.
#include "engine/platform/headless_host.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"

namespace engine {
namespace {

// Each test opens its own local host on this world, so the world outlives the host. The log is
// shared between tests and is cleared first, so a search finds only lines from the current test.
class HeadlessHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }
  World world;
};

TEST_F(HeadlessHostTest, StepsAFixedTimeThatCanBeChanged) {
  HeadlessHost host;
  ASSERT_TRUE(host.Open(world));
  EXPECT_FALSE(host.windowed());
  EXPECT_DOUBLE_EQ(host.FrameDelta(), 1.0 / 60.0);
  host.SetFixedStep(0.02);
  EXPECT_DOUBLE_EQ(host.FrameDelta(), 0.02);
  host.SetFixedStep(0);  // a headless run cannot measure: back to the default
  EXPECT_DOUBLE_EQ(host.FrameDelta(), 1.0 / 60.0);
  EXPECT_TRUE(host.BeginFrame());
  // Quitting is only a request: the loop learns of it when the next BeginFrame returns false.
  host.RequestQuit();
  EXPECT_FALSE(host.BeginFrame());
}

TEST_F(HeadlessHostTest, ScreenshotIsSkippedWithALogLine) {
  HeadlessHost host;
  ASSERT_TRUE(host.Open(world));
  EXPECT_FALSE(host.Screenshot("/tmp/never-written.png"));
  EXPECT_TRUE(Log::Contains("screenshot skipped: headless run"));
}

TEST_F(HeadlessHostTest, InstallsInputAndSilentAudioOnce) {
  HeadlessHost host(800, 600);
  ASSERT_TRUE(host.Open(world));
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  ASSERT_NE(world.GetSystem<InputSystem>(), nullptr);
  AudioSystem* audio = world.GetSystem<AudioSystem>();
  ASSERT_NE(audio, nullptr);
  EXPECT_STREQ(audio->device().name(), "null");
  ASSERT_TRUE(host.Open(world));  // a second open adds nothing
  // The same pointer shows that the first system was kept and not replaced by a new one.
  EXPECT_EQ(world.GetSystem<AudioSystem>(), audio);
  // The screen size is static and outlives the host, so a common size is set again for later
  // tests.
  Screen::SetSize(1280, 720);
}

TEST_F(HeadlessHostTest, SoundsEndOnTheHostsClock) {
  HeadlessHost host;
  ASSERT_TRUE(host.Open(world));
  auto* source = GameObject::Create("Radio")->AddComponent<AudioSource>();
  // 500 mono samples at 1000 per second last 0.5 s, or 30 frames of 1/60 s.
  source->clip = AudioClip::FromSamples("beep", std::vector<float>(500, 0.5f), 1, 1000);
  source->Play();
  int frames = 0;
  // The limit of 600 frames ends the loop if the sound never stops. BeginFrame stands last, so no
  // frame is begun once the sound is over.
  while (source->isPlaying() && frames < 600 && host.BeginFrame()) {
    world.Step(host.FrameDelta());
    host.EndFrame();
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 1);  // half a second of 1/60 s frames
}

}  // namespace
}  // namespace engine
