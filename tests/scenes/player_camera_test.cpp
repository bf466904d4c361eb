// The player on foot in third person, on the training ground and in a mission: the camera looks
// over the shoulder from behind and above, not up the legs from the ground.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "game/progress/first_run.h"
#include "tests/scenes/scene_world.h"

namespace {

using engine::GameObject;
using engine::Vector3;

struct SceneCase {
  const char* scene;
  int mode;
};

class ThirdPerson : public ::testing::TestWithParam<SceneCase>, public test::SceneWorld {};

// The preferences are set before the scene loads, so that it starts up in the wanted mode. Play
// runs 60 steps a second, so the scene gets 30 frames to settle, T is held for 3 and released, and
// 120 more pass before the camera is measured.
TEST_P(ThirdPerson, TheCameraLooksOverTheShoulderFromBehind) {
  engine::Random::InitState(1);
  engine::Prefs::Use(nullptr);
  outpost::progress::SeedFirstRunDefaults();
  engine::Prefs::SetInt("mode", GetParam().mode);
  engine::SceneManager::LoadNow(engine::SceneManager::BuildIndexOf(GetParam().scene));
  Play(0.5f);
  engine::InputFeed::Key(engine::KeyCode::T, true);
  Play(0.05f);
  engine::InputFeed::Key(engine::KeyCode::T, false);
  Play(2.0f);
  GameObject* player = GameObject::Find("/Player");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(engine::Camera::main(), nullptr);
  const Vector3 feet = player->transform()->position();
  const Vector3 eye = engine::Camera::main()->transform()->position();
  const Vector3 toCamera = eye - feet;
  EXPECT_GT(toCamera.y, 1.2f) << "the camera is down at the player's legs";
  const Vector3 back = player->transform()->forward() * -1.0f;
  // Height is dropped, so this measures only how far the camera lies behind the player along the
  // ground. For a player facing +z, a camera 3 back and 1 to the side gives 3, and one in front
  // gives a negative number.
  EXPECT_GT(Vector3::Dot(Vector3(toCamera.x, 0, toCamera.z), back), 1.0f)
      << "the camera is not behind the player";
}

// The scene's name becomes the test's name, and these must be unique, so a second case for the
// same scene would need another naming.
INSTANTIATE_TEST_SUITE_P(Scenes, ThirdPerson,
                         ::testing::Values(SceneCase{"Training", 0}, SceneCase{"GamePlay", 3}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
