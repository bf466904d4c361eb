// Soldiers in a real window (under Xvfb in CTest): an ally, an enemy and a soldier of the third
// side standing 60 m off on desert ground in the training ground's haze, each read by its side
// from the marker over its helmet and its uniform. OUTPOST_KEEP_SCREENSHOTS=<folder> keeps it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/gl_window.h"
#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/models.h"
#include "engine/render/render_settings.h"
#include "game/soldier_ai/ai.h"
#include "game/soldier_ai/soldier_template.h"
#include "tests/support/rendered_window.h"

namespace outpost {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::RenderSettings;
using engine::Vector3;
using engine::test::Rgb;

class SoldiersWindow : public engine::test::RenderedWindow {
 protected:
  SoldiersWindow() : RenderedWindow("soldiers-window") {}
};

TEST_F(SoldiersWindow, EachSideReadsAtSixtyMetres) {
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.86f, 0.80f, 0.70f, 1};
  RenderSettings::fogDensity = 0.005f;
  RenderSettings::skyHorizonColor = {0.90f, 0.84f, 0.72f, 1};
  RenderSettings::ambientLight = {0.55f, 0.50f, 0.45f, 1};
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(engine::Quaternion::Euler(50, -30, 0));
  sun->AddComponent<engine::Light>()->color = {1.0f, 0.95f, 0.85f, 1};
  GameObject* ground =
      engine::Models::Primitive(engine::PrimitiveType::Cube, {0.78f, 0.66f, 0.47f, 1}, "Sand");
  ground->transform()->SetPosition({0, -0.5f, 60});
  ground->transform()->SetLocalScale({300, 1, 300});
  GameObject* eye = GameObject::Create("Main Camera");
  eye->tag = "MainCamera";
  Camera* cam = eye->AddComponent<Camera>();
  cam->fieldOfView = 65;
  cam->farClipPlane = 900;
  eye->transform()->SetPosition({0, 1.62f, 0});
  struct Side {
    int faction;
    float x;
    AI* soldier = nullptr;
  } sides[] = {{1, -3}, {2, 0}, {3, 3}};
  for (Side& s : sides) {
    SoldierSpec spec;
    spec.faction = s.faction;
    spec.position = {s.x, 0, 60};
    spec.yaw = 180;
    s.soldier = BuildSoldier(spec);  // no mesh to walk: they stand where they are
  }
  RunFrames(3);
  const auto shot = Shoot("soldiers_at_60m.png");
  ASSERT_NE(shot, nullptr);
  auto at = [&](Vector3 p) {
    const Vector3 s = cam->WorldToScreenPoint(p);
    return At(*shot, static_cast<int>(s.x), static_cast<int>(s.y));
  };
  const Rgb ally = at({-3, 2.08f, 60}), enemy = at({0, 2.08f, 60}), third = at({3, 2.08f, 60});
  EXPECT_GT(ally.g, ally.r + 60) << "the ally's marker is green";
  EXPECT_GT(ally.g, ally.b + 60);
  EXPECT_GT(enemy.r, enemy.g + 60) << "the enemy's marker is red";
  EXPECT_GT(enemy.r, enemy.b + 60);
  EXPECT_GT(third.r, third.b + 60) << "the third side's marker is yellow";
  EXPECT_GT(third.g, third.b + 60);
  // The uniforms too: olive against slate, each unlike the sand behind.
  const Rgb allyBody = at({-3, 1.3f, 60}), enemyBody = at({0, 1.3f, 60});
  const Rgb sand = at({-8, 0.05f, 60});
  EXPECT_GT(allyBody.g - allyBody.b, enemyBody.g - enemyBody.b) << "olive is greener than slate";
  for (const Rgb& body : {allyBody, enemyBody})
    EXPECT_GT(std::abs(body.r - sand.r) + std::abs(body.g - sand.g) + std::abs(body.b - sand.b), 90)
        << "a uniform stands out from the ground";
}

// Killed, a soldier falls back and lies on the ground: where its head stood there is sky.
TEST_F(SoldiersWindow, TheDeadFallDown) {
  RenderSettings::ambientLight = {0.55f, 0.50f, 0.45f, 1};
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(engine::Quaternion::Euler(50, -30, 0));
  sun->AddComponent<engine::Light>();
  GameObject* ground =
      engine::Models::Primitive(engine::PrimitiveType::Cube, {0.78f, 0.66f, 0.47f, 1}, "Sand");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->transform()->SetLocalScale({100, 1, 100});
  GameObject* eye = GameObject::Create("Main Camera");
  eye->tag = "MainCamera";
  Camera* cam = eye->AddComponent<Camera>();
  cam->fieldOfView = 60;
  eye->transform()->SetPosition({-2.5f, 1.2f, -1});
  eye->transform()->LookAt(Vector3{0, 0.8f, 4});
  SoldierSpec spec;
  spec.faction = 2;
  spec.position = {0, 0, 4};
  spec.yaw = 200;
  AI* a = BuildSoldier(spec);
  RunFrames(3);
  const auto standing = Shoot("soldier_standing.png");
  ASSERT_NE(standing, nullptr);
  auto at = [&](const engine::Texture& t, Vector3 p) {
    const Vector3 s = cam->WorldToScreenPoint(p);
    return At(t, static_cast<int>(s.x), static_cast<int>(s.y));
  };
  const Rgb sky = at(*standing, {-1.5f, 1.7f, 4});  // beside the head, as high
  const Rgb headUp = at(*standing, {0, 1.7f, 4});
  EXPECT_GT(std::abs(headUp.b - sky.b) + std::abs(headUp.r - sky.r), 60)
      << "a head against the sky";
  a->DamageComponent->Die();
  // Frames go by the wall clock here: run until the fall (1.2 s) is well over.
  const float from = engine::Time::time();
  while (engine::Time::time() < from + 2 && !HasFatalFailure()) RunFrames(1);
  const auto fallen = Shoot("soldier_fallen.png");
  ASSERT_NE(fallen, nullptr);
  const Rgb headNow = at(*fallen, {0, 1.7f, 4});
  EXPECT_LT(std::abs(headNow.b - sky.b) + std::abs(headNow.r - sky.r), 30)
      << "nothing stands there";
  EXPECT_TRUE(a->AnimatorComponent->GetBool("Dead"));
}

}  // namespace
}  // namespace outpost
