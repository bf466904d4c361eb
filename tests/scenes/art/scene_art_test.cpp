// Scene art: buildings with their door in front and their roof, props and trees standing on
// the ground, shapes shared, geometry sound.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "scenes/art/buildings.h"
#include "scenes/art/props.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/model_checks.h"

namespace outpost::art {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::test::ExpectSound;
using engine::test::Extent;
using engine::test::MaxZ;

// Measures the generated buildings and props instead of looking at pictures of them. Buildings are
// checked for their materials, front, footing and roof height, and props are run through a table
// of allowed heights. Both tests finish each object with ExpectSound, which looks at its geometry.
class SceneArtTest : public engine::test::RenderWorld {};

TEST_F(SceneArtTest, BuildingsHaveADoorInFrontAndTheirRoof) {
  const BuildingStyle flat = BuildingStyle::DesertHouse();
  const BuildingStyle pitched = BuildingStyle::SnowCabin();
  GameObject* house = Building(flat);
  GameObject* cabin = Building(pitched);
  for (auto [go, style] : {std::pair{house, flat}, std::pair{cabin, pitched}}) {
    MeshRenderer* r = go->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->materialCount(), 4);
    // Half the depth is where the front wall lies in a mesh centred on z = 0: a depth of 6 puts it
    // at 3, and the part measured must reach at least that far.
    EXPECT_GE(MaxZ(*r->drawnMesh(), 3),
              style.depth * 0.5f);  // door and windows stand proud of the front
    EXPECT_NEAR(r->bounds().min().y, 0.0f, 1e-4f);
    ExpectSound(go);
  }
  // Height above the walls tells the roofs apart: with walls 3 high, a pitched roof must top 4.5
  // and a flat one stay under 3.8.
  EXPECT_GT(cabin->GetComponent<MeshRenderer>()->bounds().max().y, pitched.height + 1.5f);
  EXPECT_LT(house->GetComponent<MeshRenderer>()->bounds().max().y, flat.height + 0.8f);
  EXPECT_EQ(house->GetComponent<MeshRenderer>()->sharedMaterials()[0]->color, flat.wall);
  // Same shape, same mesh.
  EXPECT_EQ(Building(flat)->GetComponent<MeshFilter>()->sharedMesh,
            house->GetComponent<MeshFilter>()->sharedMesh);
}

TEST_F(SceneArtTest, PropsStandOnTheGround) {
  struct Prop {
    const char* name;
    std::function<GameObject*()> make;
    // Both limits are exclusive and bracket the size asked for, as with the 1.2 crate between 1.15
    // and 1.25.
    float minHeight, maxHeight;
  };
  const Prop props[] = {
      {"crate", [] { return Crate(1.2f); }, 1.15f, 1.25f},
      {"barrel", [] { return Barrel(); }, 0.85f, 1.0f},
      {"sandbags", [] { return Sandbags(6, 3, 0); }, 0.6f, 0.8f},
      {"curved sandbags", [] { return Sandbags(8, 2, 12); }, 0.35f, 0.6f},
      {"rock", [] { return Rock(5, 2.0f); }, 0.5f, 2.0f},
      {"pine", [] { return PineTree(7, false); }, 6.5f, 8.5f},
      {"snowy pine", [] { return PineTree(5, true); }, 4.5f, 6.5f},
      {"palm", [] { return PalmTree(7); }, 6.0f, 8.5f},
      {"watchtower", [] { return Watchtower(); }, 7.5f, 9.5f},
  };
  for (const Prop& p : props) {
    SCOPED_TRACE(p.name);
    GameObject* go = p.make();
    const Bounds b = Extent(go);
    EXPECT_GT(b.size().y, p.minHeight);
    EXPECT_LT(b.size().y, p.maxHeight);
    // Only hovering is ruled out; a prop may reach below the ground.
    EXPECT_LT(b.min().y, 0.05f);
    // Catches a prop sunk too deep: a rock 0.6 high with its bottom at -0.4 passes the checks
    // above, but its top is only at 0.2.
    EXPECT_GT(b.max().y, 0.3f);
    ExpectSound(go);
  }
}

}  // namespace
}  // namespace outpost::art
