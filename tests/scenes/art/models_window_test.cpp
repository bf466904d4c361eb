// The game's models in a real window (under Xvfb in CTest): close-ups of the soldier bodies,
// the props, the buildings and the aircraft, each checked to draw where it projects.
// Set OUTPOST_KEEP_SCREENSHOTS=<folder> to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/gl_window.h"
#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "kits/aircraft_weapons/aircraft_model.h"
#include "kits/soldier/soldier_model.h"
#include "scenes/art/buildings.h"
#include "scenes/art/props.h"
#include "tests/support/rendered_window.h"

namespace outpost {
namespace {

using engine::Camera;
using engine::CameraClearFlags;
using engine::Color;
using engine::GameObject;
using engine::Light;
using engine::Quaternion;
using engine::RenderSettings;
using engine::Texture;
using engine::Vector3;
using engine::test::Rgb;

// Photographs groups of models one group at a time and checks that each model shows at the pixel
// where a chosen point on it projects. The test creates one sun, one camera and all the models up
// front, then switches the models off. For each sitting it switches that group on, aims the
// camera, runs frames, takes a shot and samples it through AtWorld, then switches the group off
// again. Sampling has to come before the camera moves on, because the projection uses the camera
// as it stands at that moment.
class ModelsWindow : public engine::test::RenderedWindow {
 protected:
  ModelsWindow() : RenderedWindow("models-window") {}

  // The projected position is used directly as a pixel of the shot, with the fraction cut off:
  // 412.7 reads column 412. The depth in s.z is ignored, so a point hidden behind something else
  // yields the colour of whatever is in front.
  static Rgb AtWorld(const Texture& t, Vector3 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return At(t, static_cast<int>(s.x), static_cast<int>(s.y));
  }
};

// Close-ups of every model on a plain background: each one draws (none is culled inside
// out or lost), seen from where a player would see it. A model's point is a spot on its
// surface, in its own space.
TEST_F(ModelsWindow, EveryModelDrawsInCloseUp) {
  struct Sitting {
    const char* shot;
    Vector3 eye, target;
    std::vector<std::pair<GameObject*, Vector3>> models;
  };
  // Red and blue at 0.5 come out near 128 of 255 and green at 0. The pixel check at the end of the
  // test is written for these numbers, so the two must change together.
  const Color background{0.5f, 0.0f, 0.5f, 1};
  RenderSettings::ambientLight = {0.5f, 0.5f, 0.55f, 1};
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(40, 30, 0));
  sun->AddComponent<Light>();
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->tag = "MainCamera";
  Camera* cam = camObject->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = background;

  // Hands the object back so that a model can be made, placed and listed in one expression of the
  // table below. Only the yaw is set, which keeps the models upright.
  auto place = [](GameObject* go, Vector3 at, float yaw) {
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    return go;
  };
  kits::AircraftStyle prop;
  prop.kind = kits::AircraftKind::Propeller;
  prop.body = {0.35f, 0.42f, 0.3f, 1};
  prop.accent = {0.9f, 0.8f, 0.2f, 1};
  std::vector<Sitting> sittings = {
      {"gallery_people.png",
       {0, 1.6f, -5.5f},
       {0, 1.0f, 0},
       {{place(kits::SoldierBody(kits::SoldierStyle{}), {-2.4f, 0, 0}, 180), {0, 1.3f, -0.1f}},
        {place(kits::SoldierBody(kits::SoldierStyle::Team({0.6f, 0.12f, 0.1f, 1})), {-0.8f, 0, 0},
               135),
         {0, 1.3f, 0}},
        {place(kits::SoldierBody(kits::SoldierStyle::Team({0.85f, 0.87f, 0.9f, 1})), {0.8f, 0, 0},
               90),
         {0, 0.6f, 0}},
        {place(art::Crate(0.8f), {2.2f, 0, 0}, 20), {0, 0.5f, 0}},
        {place(art::Barrel(), {3.2f, 0, 0.6f}, 0), {0, 0.45f, 0}}}},
      {"gallery_props.png",
       {0, 3.0f, -12},
       {0, 1.5f, 0},
       {{place(art::Sandbags(6, 3, 0), {-5, 0, 0}, 0), {0, 0.3f, 0}},
        {place(art::Rock(1, 1.6f), {-2, 0, 0}, 0), {0, 0.2f, 0}},
        {place(art::PineTree(6, false), {0.5f, 0, 2}, 0), {0, 3.0f, 0}},
        {place(art::PineTree(5, true), {3.5f, 0, 2}, 0), {0, 2.0f, 0}},
        {place(art::PalmTree(6), {6.5f, 0, 3}, 0), {0, 0.5f, 0}}}},
      {"gallery_buildings.png",
       {-4, 6, -20},
       {2, 2.5f, 0},
       {{place(art::Building(art::BuildingStyle::DesertHouse()), {-7, 0, 0}, 180), {0, 1.6f, 0}},
        {place(art::Building(art::BuildingStyle::SnowCabin()), {2, 0, 0}, 200), {0, 1.5f, 0}},
        {place(art::Watchtower(), {10, 0, 2}, 180), {0, 5.0f, 0}}}},
      {"gallery_aircraft.png",
       {-3, 13, -20},
       {0, 3, 0},
       {{place(kits::AircraftBody(), {-6, 3, 0}, 200), {0, 0, 0}},
        {place(kits::AircraftBody(prop), {6, 3, 0}, 150), {0, 0, 0}}}},
  };
  // Building the table has already created every model, and the groups all stand around the
  // origin. Without this the first picture would contain the models of every sitting.
  for (size_t i = 0; i < sittings.size(); ++i)
    for (auto& [go, point] : sittings[i].models) go->SetActive(false);
  for (size_t i = 0; i < sittings.size(); ++i) {
    Sitting& s = sittings[i];
    SCOPED_TRACE(s.shot);
    for (auto& [go, point] : s.models) go->SetActive(true);
    camObject->transform()->SetPosition(s.eye);
    camObject->transform()->LookAt(s.target);
    RunFrames(2);
    const auto shot = Shoot(s.shot);
    // Stops the test here, since the loop below dereferences the shot.
    ASSERT_NE(shot, nullptr);
    for (auto& [go, point] : s.models) {
      // The point turns and moves with its model: the first soldier stands at (-2.4, 0, 0) with
      // yaw 180, so its point (0, 1.3, -0.1) lands at (-2.4, 1.3, 0.1) in the world.
      const Rgb px = AtWorld(*shot, go->transform()->TransformPoint(point));
      // A pixel counts as background only when all three channels are within 6 of (128, 0, 128).
      // So (130, 3, 125) fails the model, while (130, 40, 125) passes. This shows that something
      // was drawn there, not that its colour is right.
      EXPECT_FALSE(std::abs(px.r - 128) < 6 && px.g < 6 && std::abs(px.b - 128) < 6)
          << go->name << " not drawn at its point";
    }
    for (auto& [go, point] : s.models) go->SetActive(false);
  }
}

}  // namespace
}  // namespace outpost
