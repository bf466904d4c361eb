// Camera shake and noise: the wander stays within its radii, zero radii hold still, radii
// count at once while speeds are read at start, a paused game freezes it; noise is smooth and
// within [-1, 1]; the view shake follows the player's reports and its setting.
#include "game/camera/camera_shake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "game/camera/noise.h"
#include "game/camera/view_shake.h"
#include "kits/fps/control_settings.h"
#include "kits/fps/fps_player.h"

namespace outpost {
namespace {

using engine::Vector3;

// Runs the shaking components in a real world that is stepped by hand at 1/60 s, so a test decides
// exactly how many frames pass. Make seeds the random state, builds an object at a given place and
// runs its start at once. Fields changed after Make are therefore late changes, and the tests use
// that to tell values read at start from values read every frame. Step moves everything in the
// shared world together, which lets two shaken objects be compared frame by frame.
class Shake : public ::testing::Test {
 protected:
  Shake() { engine::Log::SetEcho(false); }
  CameraShake* Make(Vector3 at, int seed) {
    engine::Random::InitState(seed);
    engine::GameObject* g = engine::GameObject::Create("Shaken");
    g->transform()->SetPosition(at);
    auto* s = g->AddComponent<CameraShake>();
    world.RunStartsNow();
    return s;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
  }
  engine::World world;
};

TEST_F(Shake, TheDefaultsWanderWithinThreeAndAHalfOnXAndY) {
  const Vector3 at{10, 5, -3};
  CameraShake* s = Make(at, 3);
  // Keeps the largest offset on a single axis over 1200 frames (20 s), so the 3.5 below limits x
  // and y separately, not the distance from the start.
  float far = 0;
  for (int i = 0; i < 1200; ++i) {
    Step();
    const Vector3 p = s->transform()->position();
    far = std::max({far, std::fabs(p.x - at.x), std::fabs(p.y - at.y)});
    ASSERT_FLOAT_EQ(p.z, at.z) << "the wander stays in the x-y plane";
  }
  EXPECT_LE(far, 3.5f);
  EXPECT_GT(far, 0.3f) << "it does move";
}

TEST_F(Shake, ZeroRadiiHoldStillAndARadiusCountsAtOnce) {
  const Vector3 at{1, 2, 3};
  CameraShake* s = Make(at, 4);
  s->bigRadius = s->smallRadius = 0;
  Step(30);
  EXPECT_EQ(s->transform()->position(), at);
  s->smallRadius = 0.5f;
  Step();
  EXPECT_NE(s->transform()->position(), at);
  // Each axis may reach 0.5, so the diagonal may reach 0.5 * sqrt(2), about 0.707; the 1e-4 is
  // room for rounding.
  EXPECT_LE((s->transform()->position() - at).magnitude(), 0.5f * std::sqrt(2.0f) + 1e-4f);
}

TEST_F(Shake, SpeedsAreReadAtStartAndAPauseFreezesTheWander) {
  CameraShake* changed = Make({0, 0, 0}, 9);
  // The same seed gives both objects the same random streams. They stand 50 apart on z only, so x
  // and y can be compared directly.
  CameraShake* same = Make({0, 0, 50}, 9);
  changed->bigSpeed = changed->smallSpeed = 40;  // too late: the streams have theirs
  for (int i = 0; i < 60; ++i) {
    Step();
    const Vector3 a = changed->transform()->position(), b = same->transform()->position();
    ASSERT_FLOAT_EQ(a.x, b.x);
    ASSERT_FLOAT_EQ(a.y, b.y);
  }
  world.time().timeScale = 0;
  const Vector3 held = same->transform()->position();
  Step(20);
  EXPECT_EQ(same->transform()->position(), held);
}

TEST_F(Shake, NoiseIsSmoothAndWithinOne) {
  engine::Random::InitState(11);
  Noise n(2);
  EXPECT_GE(n.seed.x, 0);
  EXPECT_LE(n.seed.y, 1);
  Step();
  float last = n.Update();
  for (int i = 0; i < 600; ++i) {
    Step();
    const float v = n.Update();
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    // At speed 2 one frame moves 2/60, about 0.033, through the noise, so a jump of 0.2 would mean
    // a break in the curve.
    ASSERT_LT(std::fabs(v - last), 0.2f) << "a step of 2/60 through the noise is small";
    last = v;
  }
}

TEST_F(Shake, TheViewShakesWithThePlayersReportsAndStillsWithTheSettingOff) {
  engine::Prefs::Use(std::make_unique<engine::MemoryPrefs>());
  for (float setting : {1.0f, 0.0f}) {
    kits::fps::ControlSettings c = kits::fps::ControlSettings::Defaults();
    c.cameraShake = setting;
    // Saved before the player and the camera are made, so whatever they read at start is this
    // round's setting.
    c.Save();
    engine::GameObject* p = engine::GameObject::Create("Player");
    auto* player = p->AddComponent<kits::fps::FPSPlayer>();
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    auto* shake = cam->AddComponent<ViewShake>();
    shake->player = player;
    world.RunStartsNow();
    player->Shake(0.8f);
    // Holds in both rounds: the report arrives even with the setting off, and only the turning
    // below must vanish.
    EXPECT_FLOAT_EQ(shake->trauma, 0.8f);
    float turned = 0;
    for (int i = 0; i < 30; ++i) {
      Step();
      // The maximum is kept because a shaking camera can pass through its rest rotation on any
      // single frame.
      turned = std::max(turned, engine::Quaternion::Angle(cam->transform()->localRotation(),
                                                          engine::Quaternion::identity));
    }
    if (setting > 0) {
      EXPECT_GT(turned, 0.2f);
    } else {
      EXPECT_FLOAT_EQ(turned, 0) << "shake off";
    }
    Step(120);
  }
  // Drops the in-memory store, so the last saved setting does not reach later tests.
  engine::Prefs::Use(nullptr);
}

}  // namespace
}  // namespace outpost
