// The OpenGL scene renderer in a real window (under Xvfb in CTest): a desert battlefield with
// a box, a figure, an aircraft, a sun and fog is drawn, screenshots are written and read
// back, and their pixels are checked where the sky, the ground and each model should be. The
// models are stand-ins of primitive parts, each on two material slots as game models are (the
// game's own models are drawn in tests/scenes/art).
// Set OUTPOST_KEEP_SCREENSHOTS=<folder> to keep the pictures for a look.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/gl_window.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/window_host.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/model_parts.h"
#include "engine/render/models.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/draw_list.h"
#include "tests/support/rendered_window.h"

namespace engine {
namespace {

using test::Rgb;

// A standing figure: body in the uniform colour (slot 0), head (slot 1); feet on y = 0.
GameObject* Figure(Color uniform) {
  PartBuilder p(2);
  p.Capsule(0, {0, 0.8f, 0}, 0.55f, 1.6f);
  p.Sphere(1, {0, 1.75f, 0}, {0.3f, 0.3f, 0.3f});
  GameObject* go = GameObject::Create("Figure");
  SetMesh(go, p.Build("Figure"),
          {Material::Create(uniform), Material::Create({0.8f, 0.6f, 0.5f, 1})});
  return go;
}

// An aircraft: fuselage along z in the body colour (slot 0), wings and fin (slot 1).
GameObject* Plane(Color body) {
  PartBuilder p(2);
  p.Capsule(0, {0, 0, 0}, 1.5f, 11.0f, {90, 0, 0});
  p.Box(1, {0, -0.1f, 0.5f}, {9.0f, 0.15f, 2.4f});
  p.Box(1, {0, 1.2f, -4.5f}, {0.15f, 2.0f, 1.6f});
  GameObject* go = GameObject::Create("Plane");
  SetMesh(go, p.Build("Plane"),
          {Material::Create(body), Material::Create({0.75f, 0.12f, 0.1f, 1})});
  return go;
}

// A single shape scaled by scale, standing on the ground at (x, z).
GameObject* Block(PrimitiveType type, Color c, const HeightGrid& g, float x, float z,
                  Vector3 scale) {
  GameObject* go = Models::Primitive(type, c);
  go->transform()->SetLocalScale(scale);
  const bool tall = type == PrimitiveType::Cylinder || type == PrimitiveType::Capsule;
  const float halfHeight = scale.y * (tall ? 1.0f : 0.5f);
  go->transform()->SetPosition({x, g.SampleHeight(x, z) + halfHeight, z});
  return go;
}

class RenderWindow : public test::RenderedWindow {
 protected:
  RenderWindow() : RenderedWindow("render-window") {}

  static Rgb AtWorld(const Texture& t, Vector3 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return At(t, static_cast<int>(s.x), static_cast<int>(s.y));
  }

  // The desert battlefield every shot starts from.
  void BuildScene() {
    RenderSettings::skyTopColor = {0.20f, 0.42f, 0.80f, 1};
    RenderSettings::skyHorizonColor = {0.78f, 0.80f, 0.82f, 1};
    RenderSettings::skyGroundColor = {0.70f, 0.62f, 0.50f, 1};
    RenderSettings::ambientLight = {0.45f, 0.45f, 0.50f, 1};
    RenderSettings::fog = true;
    RenderSettings::fogColor = RenderSettings::skyHorizonColor;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = 0.006f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 4.5f, -14});
    cam->transform()->LookAt(Vector3{0, 2.2f, 6});
    cam->AddComponent<Camera>()->farClipPlane = 600;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -35, 0));
    Light* light = sun->AddComponent<Light>();
    light->color = {1.0f, 0.96f, 0.88f, 1};
    light->intensity = 1.0f;

    ground = terrainGrid = Terrain::Generate(TerrainShape::For(TerrainStyle::Desert), 4);
    Models::Terrain(terrainGrid, TerrainStyle::Desert);

    box = Models::Primitive(PrimitiveType::Cube, Color{0.9f, 0.08f, 0.06f, 1}, "Red box");
    box->transform()->SetPosition({-4.5f, ground.SampleHeight(-4.5f, 0) + 1.0f, 0});
    box->transform()->SetLocalScale({2, 2, 2});

    soldier = Figure({0.12f, 0.25f, 0.85f, 1});
    soldier->transform()->SetPosition({0, ground.SampleHeight(0, 0), 0});
    soldier->transform()->SetRotation(Quaternion::Euler(0, 160, 0));  // towards the camera
    soldier->transform()->SetLocalScale({1.4f, 1.4f, 1.4f});

    aircraft = Plane({0.15f, 0.75f, 0.2f, 1});
    aircraft->transform()->SetPosition({6, 6, 10});
    aircraft->transform()->SetRotation(Quaternion::Euler(-8, -60, 15));

    const Color wall{0.82f, 0.72f, 0.56f, 1}, wood{0.60f, 0.45f, 0.26f, 1};
    Block(PrimitiveType::Cube, wall, ground, 9, 22, {7, 3.2f, 6});  // house
    Block(PrimitiveType::Cube, {0.66f, 0.58f, 0.42f, 1}, ground, -1.5f, 4, {3.5f, 0.7f, 0.6f});
    Block(PrimitiveType::Cube, wood, ground, 2.5f, 2, {1, 1, 1});  // crate
    Block(PrimitiveType::Cylinder, {0.30f, 0.36f, 0.22f, 1}, ground, 3.6f, 2.4f,
          {0.6f, 0.45f, 0.6f});  // barrel
    Block(PrimitiveType::Cylinder, {0.50f, 0.40f, 0.28f, 1}, ground, -11, 18,
          {0.35f, 3.5f, 0.35f});  // palm trunk
    Block(PrimitiveType::Sphere, {0.52f, 0.49f, 0.45f, 1}, ground, -7, 9, {2.5f, 1.6f, 2.5f});
  }

  HeightGrid ground, terrainGrid;
  GameObject* box = nullptr;
  GameObject* soldier = nullptr;
  GameObject* aircraft = nullptr;
};

#define EXPECT_DOMINANT(px, channel, others, margin)      \
  EXPECT_TRUE((px).channel > (px).others##1 + (margin) && \
              (px).channel > (px).others##2 + (margin))   \
      << #channel " not dominant: " << (px).r << "," << (px).g << "," << (px).b

TEST_F(RenderWindow, DrawsSkyGroundAndModelsWhereTheyProject) {
  BuildScene();
  RunFrames(3);
  ASSERT_EQ(Screen::width(), 1280);
  const auto shot = Shoot("desert.png");
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->width, 1280);
  EXPECT_GT(DistinctColours(*shot), 2000u);
  // One draw per mesh: ground, the four cubes, the figure, the aircraft, the two cylinders,
  // the sphere, and the sky.
  EXPECT_EQ(renderer->stats().drawCalls, 7);
  EXPECT_EQ(renderer->stats().instances, 10);
  EXPECT_EQ(renderer->stats().cameras, 1);

  // Sky at the top: blue over the rest; the ground at the bottom: sand, red over blue.
  const Rgb sky = At(*shot, 640, 710);
  EXPECT_GT(sky.b, sky.r + 40) << sky.r << "," << sky.g << "," << sky.b;
  const Rgb sand = At(*shot, 640, 20);
  EXPECT_GT(sand.r, sand.b + 30) << sand.r << "," << sand.g << "," << sand.b;
  EXPECT_GT(sand.g, sand.b + 10);
  EXPECT_GT(sand.r, 110);

  const Rgb red = AtWorld(*shot, box->transform()->position());
  EXPECT_GT(red.r, red.g + 60) << red.r << "," << red.g << "," << red.b;
  EXPECT_GT(red.r, red.b + 60);
  const Rgb uniform = AtWorld(*shot, soldier->transform()->TransformPoint({0.1f, 0.7f, 0.0f}));
  EXPECT_GT(uniform.b, uniform.r + 30) << uniform.r << "," << uniform.g << "," << uniform.b;
  EXPECT_GT(uniform.b, uniform.g + 10);
  const Rgb plane = AtWorld(*shot, aircraft->transform()->TransformPoint({0, 0, -1.5f}));
  EXPECT_GT(plane.g, plane.r + 40) << plane.r << "," << plane.g << "," << plane.b;
  EXPECT_GT(plane.g, plane.b + 40);
}

// Scenery merged at scene load is drawn in one draw, pixel for pixel as it was drawn alone.
TEST_F(RenderWindow, MergedSceneryLooksExactlyAsItDidAlone) {
  BuildScene();
  RunFrames(2);
  const auto alone = Shoot("scenery_alone.png");
  ASSERT_NE(alone, nullptr);
  const int draws = renderer->stats().drawCalls;
  for (Renderer* r : Renderer::Enabled())
    if (r->gameObject() != soldier && r->gameObject() != aircraft) r->gameObject()->isStatic = true;
  RenderSystem::Current()->BuildStaticBatches();
  RunFrames(2);
  const auto merged = Shoot("scenery_merged.png");
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(renderer->stats().drawCalls, 5)
      << "the textured ground, the other scenery, the figure, the aircraft, the sky";
  EXPECT_LT(renderer->stats().drawCalls, draws);
  EXPECT_EQ(alone->rgba, merged->rgba);
  // A merged part switched off: its index range is left out of the draw, the rest as alone.
  box->SetActive(false);
  RunFrames(2);
  const auto mergedWithout = Shoot("scenery_merged_without_box.png");
  for (Renderer* r : Renderer::Enabled()) r->gameObject()->isStatic = false;
  RenderSystem::Current()->BuildStaticBatches();
  RunFrames(2);
  const auto aloneWithout = Shoot("scenery_alone_without_box.png");
  ASSERT_NE(mergedWithout, nullptr);
  ASSERT_NE(aloneWithout, nullptr);
  EXPECT_NE(aloneWithout->rgba, alone->rgba) << "the box was in the picture";
  EXPECT_EQ(mergedWithout->rgba, aloneWithout->rgba);
}

TEST_F(RenderWindow, CamerasDrawInDepthOrderIntoTheirViewports) {
  BuildScene();
  // A picture-in-picture view of the box alone, on a solid background in the top right.
  GameObject* pip = GameObject::Create("Inset camera");
  pip->transform()->SetPosition(box->transform()->position() + Vector3{0, 0, -6});
  Camera* inset = pip->AddComponent<Camera>();
  inset->rect = {0.7f, 0.7f, 0.28f, 0.28f};
  inset->depth = 1;
  inset->clearFlags = CameraClearFlags::SolidColor;
  inset->backgroundColor = {1, 0, 1, 1};
  inset->cullingMask = 1 << 9;
  box->layer = 9;
  // A camera drawn first and fully covered by the main view leaves no trace.
  GameObject* under = GameObject::Create("Under camera");
  Camera* hidden = under->AddComponent<Camera>();
  hidden->depth = -5;
  hidden->clearFlags = CameraClearFlags::SolidColor;
  hidden->backgroundColor = {0, 1, 1, 1};
  Camera::main()->depth = 0;
  Camera::main()->cullingMask = ~(1 << 9);

  RunFrames(3);
  const auto shot = Shoot("cameras.png");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(renderer->stats().cameras, 3);
  // The inset: magenta around, the red box in the middle.
  const Rgb corner = At(*shot, static_cast<int>(1280 * 0.71f), static_cast<int>(720 * 0.97f));
  EXPECT_TRUE(corner.r > 240 && corner.g < 15 && corner.b > 240)
      << corner.r << "," << corner.g << "," << corner.b;
  const Rgb middle = At(*shot, static_cast<int>(1280 * 0.84f), static_cast<int>(720 * 0.84f));
  EXPECT_GT(middle.r, middle.g + 60) << middle.r << "," << middle.g << "," << middle.b;
  // The main view no longer draws the box (layer 9 is the inset's) and shows no cyan.
  const Rgb whereBoxWas = AtWorld(*shot, box->transform()->position());
  EXPECT_FALSE(whereBoxWas.r > whereBoxWas.g + 60)
      << whereBoxWas.r << "," << whereBoxWas.g << "," << whereBoxWas.b;
  const Rgb low = At(*shot, 100, 100);
  EXPECT_FALSE(low.r < 30 && low.g > 220 && low.b > 220);
}

TEST_F(RenderWindow, SnowBattlefieldUnderThickFog) {
  RenderSettings::skyTopColor = {0.45f, 0.55f, 0.70f, 1};
  RenderSettings::skyHorizonColor = {0.80f, 0.84f, 0.90f, 1};
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.80f, 0.84f, 0.90f, 1};
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 120;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 6, -30});
  cam->transform()->LookAt(Vector3{0, 3, 20});
  cam->AddComponent<Camera>();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(35, 40, 0));
  sun->AddComponent<Light>()->intensity = 0.9f;
  const HeightGrid g = Terrain::Generate(TerrainShape::For(TerrainStyle::Snow), 9);
  Models::Terrain(g, TerrainStyle::Snow);
  Block(PrimitiveType::Cube, {0.45f, 0.32f, 0.22f, 1}, g, -6, 0, {6, 3, 5});  // cabin
  for (int i = 0; i < 6; ++i) {
    const float x = -14.0f + static_cast<float>(i) * 6.0f,
                z = 12.0f + static_cast<float>(i % 3) * 9.0f;
    Block(PrimitiveType::Cone, {0.13f, 0.30f, 0.16f, 1}, g, x, z, {3.5f, 6.5f, 3.5f});  // pine
  }
  GameObject* s = Figure({0.85f, 0.87f, 0.9f, 1});
  s->transform()->SetPosition({3, g.SampleHeight(3, -12), -12});
  s->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
  Block(PrimitiveType::Cylinder, {0.46f, 0.34f, 0.22f, 1}, g, 10, 8, {2.8f, 4, 2.8f});  // tower

  RunFrames(3);
  const auto shot = Shoot("snow.png");
  ASSERT_NE(shot, nullptr);
  // Snow near the camera is bright and only faintly blue; far away the fog takes over.
  const Rgb nearSnow = At(*shot, 640, 15);
  EXPECT_GT(nearSnow.r, 170) << nearSnow.r << "," << nearSnow.g << "," << nearSnow.b;
  EXPECT_GE(nearSnow.b + 5, nearSnow.r);
  const Rgb far = AtWorld(*shot, {0, g.SampleHeight(0, 150), 150});
  EXPECT_NEAR(far.r, 204, 14);
  EXPECT_NEAR(far.b, 230, 14);
  EXPECT_GT(DistinctColours(*shot), 1000u);
}

// A quad filling the middle of the view: edited vertex colours show after a fresh upload, and
// a texture lands the right way up (its top row at the top of the quad).
TEST_F(RenderWindow, EditedMeshesAreUploadedAgainAndTexturesStandUpright) {
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->tag = "MainCamera";
  Camera* cam = camObject->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black;
  auto mesh = Primitives::Quad();
  mesh->SetColors(std::vector<Color>(4, Color::red));
  GameObject* quad = GameObject::Create("Quad");
  quad->transform()->SetPosition({-1.2f, 0, 3});
  quad->AddComponent<MeshFilter>(mesh);
  auto flat = Material::Create(Color::white);
  flat->lit = false;
  quad->AddComponent<MeshRenderer>()->SetSharedMaterial(flat);

  // Top half red, bottom half green.
  std::vector<unsigned char> rows;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      rows.insert(rows.end(), {static_cast<unsigned char>(y < 4 ? 255 : 0),
                               static_cast<unsigned char>(y < 4 ? 0 : 255), 0, 255});
  auto picture = Texture::FromRgba(8, 8, std::move(rows), "two halves");
  GameObject* poster = Models::Primitive(PrimitiveType::Quad, Color::white, "Poster");
  poster->transform()->SetPosition({1.2f, 0, 3});
  auto* posterRenderer = poster->GetComponent<MeshRenderer>();
  posterRenderer->material()->mainTexture = picture;
  posterRenderer->material()->lit = false;

  RunFrames(2);
  const int uploads = renderer->stats().meshUploads;
  auto shot = Shoot("upload_before.png");
  ASSERT_NE(shot, nullptr);
  const Vector3 q = cam->WorldToScreenPoint(quad->transform()->position());
  Rgb px = At(*shot, static_cast<int>(q.x), static_cast<int>(q.y));
  EXPECT_TRUE(px.r > 240 && px.g < 15 && px.b < 15) << px.r << "," << px.g << "," << px.b;
  const Vector3 top = cam->WorldToScreenPoint(poster->transform()->TransformPoint({0, 0.25f, 0}));
  const Vector3 bottom =
      cam->WorldToScreenPoint(poster->transform()->TransformPoint({0, -0.25f, 0}));
  const Rgb up = At(*shot, static_cast<int>(top.x), static_cast<int>(top.y));
  const Rgb down = At(*shot, static_cast<int>(bottom.x), static_cast<int>(bottom.y));
  EXPECT_TRUE(up.r > 240 && up.g < 15) << up.r << "," << up.g << "," << up.b;
  EXPECT_TRUE(down.g > 240 && down.r < 15) << down.r << "," << down.g << "," << down.b;

  RunFrames(2);
  EXPECT_EQ(renderer->stats().meshUploads, uploads);  // nothing changed, nothing sent
  mesh->SetColors(std::vector<Color>(4, Color::blue));
  RunFrames(1);
  EXPECT_EQ(renderer->stats().meshUploads, uploads + 1);
  shot = Shoot("upload_after.png");
  ASSERT_NE(shot, nullptr);
  px = At(*shot, static_cast<int>(q.x), static_cast<int>(q.y));
  EXPECT_TRUE(px.b > 240 && px.r < 15 && px.g < 15) << px.r << "," << px.g << "," << px.b;
  // A mesh nobody holds any more leaves the cache.
  const size_t held = renderer->stats().meshes;
  Destroy(quad);
  mesh.reset();
  RunFrames(2);
  EXPECT_EQ(renderer->stats().meshes, held - 1);
}

}  // namespace
}  // namespace engine
