// The SDL sound device on SDL's silent "dummy" driver: a real audio thread pulls frames from
// the mixer while the game thread plays and polls sources, so voices end in real time.
#include "engine/platform/sdl_audio_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  void TearDown() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr); }
};

TEST_F(SdlAudioDeviceTest, TheAudioThreadMovesVoicesToTheirEnd) {
  World world;
  auto* audio = world.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SdlAudioDevice>()));
  ASSERT_TRUE(audio->device().pullsFrames()) << Log::Lines().back();
  EXPECT_STREQ(audio->device().name(), "SDL");
  auto* source = GameObject::Create("Horn")->AddComponent<AudioSource>();
  source->clip = AudioClip::FromSamples("horn", std::vector<float>(4410, 0.2f), 1, 44100);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) source->PlayOneShot(source->clip);
  source->Play();
  // Frames keep changing settings while the thread mixes; the clip lasts 0.1 s.
  while (source->isPlaying() &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    source->volume = source->volume > 0.5f ? 0.4f : 0.9f;
    world.Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio->mixer().voiceCount(), 0u);
}

// Following the frame clock, voices end after the frames that make up their length, however
// fast the frames come: a run in a window ends as its headless twin does.
TEST_F(SdlAudioDeviceTest, OnTheFrameClockVoicesEndWithTheFrames) {
  World world;
  auto* audio = world.AddSystem(std::make_unique<AudioSystem>(
      std::make_unique<SdlAudioDevice>(SdlAudioDevice::Clock::Frames)));
  ASSERT_FALSE(audio->device().pullsFrames());
  ASSERT_STREQ(audio->device().name(), "SDL") << Log::Lines().back();
  auto* source = GameObject::Create("Horn")->AddComponent<AudioSource>();
  source->clip = AudioClip::FromSamples("horn", std::vector<float>(4410, 0.2f), 1, 44100);
  source->Play();
  int frames = 0;
  while (source->isPlaying() && frames < 100) {
    world.Step(1.0 / 60);
    ++frames;
  }
  EXPECT_EQ(frames, 6) << "0.1 s of clip in frames of 1/60 s";
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(source->isPlaying()) << "the card's thread moves nothing";
}

TEST_F(SdlAudioDeviceTest, AnUnavailableDeviceFallsBackToSilenceWithOneLine) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
  World world;
  auto* audio = world.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SdlAudioDevice>()));
  EXPECT_FALSE(audio->device().pullsFrames());
  EXPECT_STREQ(audio->device().name(), "null");
  int lines = 0;
  for (const auto& l : Log::Lines())
    lines += l.find("audio: SDL device unavailable") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace engine
