// Soldier bodies: their parts, size, facing, material slots and sound geometry, a change of
// dress, and the camouflage they wear.
#include "kits/soldier/soldier_model.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/engine/render/render_test_support.h"
#include "tests/support/model_checks.h"

namespace kits {
namespace {

using engine::Bounds;
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::test::ExpectSound;
using engine::test::Extent;
using engine::test::Part;

// Bodies are built in a render world, their parts are found by name, and bounds and material slots
// are compared. The tests rely on a fixed slot order: uniform in slot 0, gear in slot 1 and, on
// the head, a third slot that dressing leaves alone. The camouflage test works on texture bytes
// and needs no world, so it doesn't use this fixture.
class SoldierModelTest : public engine::test::RenderWorld {};

TEST_F(SoldierModelTest, SoldierStandsOnItsFeetWithEveryPartAndARifleAhead) {
  GameObject* s = SoldierBody(Color{0.6f, 0.1f, 0.1f, 1});
  for (const char* name : {"Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg", "Rifle"})
    EXPECT_NE(Part(s, name), nullptr) << name;
  const Bounds b = Extent(s);
  EXPECT_NEAR(b.min().y, 0.0f, 0.03f);
  EXPECT_GT(b.max().y, 1.7f);
  EXPECT_LT(b.max().y, 1.95f);
  EXPECT_LT(b.size().x, 0.8f);
  // The head and helmet crown the body; the rifle points forward from the chest.
  EXPECT_GT(Part(s, "Head")->bounds().max().y, Part(s, "Torso")->bounds().max().y);
  const Bounds rifle = Part(s, "Rifle")->bounds();
  // Forward is +z, so the muzzle end has to reach beyond 0.7 while the rifle's centre stays at
  // chest height, between 1.0 and 1.5.
  EXPECT_GT(rifle.max().z, 0.7f);
  EXPECT_GT(rifle.center.y, 1.0f);
  EXPECT_LT(rifle.center.y, 1.5f);
  EXPECT_EQ(Part(s, "Torso")->sharedMaterials()[0]->color, (Color{0.6f, 0.1f, 0.1f, 1}));
  // The gear slot has to be less red than the uniform's 0.6, so the two can't share one colour.
  EXPECT_LT(Part(s, "Torso")->sharedMaterials()[1]->color.r, 0.6f);
  ExpectSound(s);
}

TEST_F(SoldierModelTest, DressChangesUniformAndGearOnEveryBodyPart) {
  GameObject* s = SoldierBody();
  auto uniform = Material::Create(Color::white), gear = Material::Create(Color::gray);
  // The rifle's slots and the head's third slot are taken before dressing; read afterwards, they
  // would be compared with themselves.
  const auto rifleSlots = Part(s, "Rifle")->sharedMaterials();
  const auto skin = Part(s, "Head")->sharedMaterials()[2];
  DressSoldier(s, uniform, gear);
  for (const char* name : {"Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
    EXPECT_EQ(Part(s, name)->sharedMaterials()[0], uniform) << name;
    EXPECT_EQ(Part(s, name)->sharedMaterials()[1], gear) << name;
  }
  EXPECT_EQ(Part(s, "Head")->sharedMaterials()[2], skin);
  EXPECT_EQ(Part(s, "Rifle")->sharedMaterials(), rifleSlots);
}

TEST(CamoTextureTest, ThreeTonesThatTileTheSameEveryTime) {
  const auto camo = CamoTexture(64, 2);
  // Four bytes a pixel: 64 * 64 * 4 = 16384.
  ASSERT_EQ(camo->rgba.size(), 64u * 64u * 4u);
  std::map<int, int> levels;
  // Steps by whole pixels and reads only the first byte of each, so the three tones must differ in
  // that channel to be counted apart.
  for (size_t i = 0; i < camo->rgba.size(); i += 4) ++levels[camo->rgba[i]];
  EXPECT_EQ(levels.size(), 3u);
  // A second call with the same arguments must give the same bytes, so no random state may carry
  // over between calls.
  EXPECT_EQ(CamoTexture(64, 2)->rgba, camo->rgba);
}

}  // namespace
}  // namespace kits
