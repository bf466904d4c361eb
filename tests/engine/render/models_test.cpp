// Ready-made engine models: the ground from a height grid and single primitives.
#include "engine/render/models.h"

#include <gtest/gtest.h>

#include "render_test_support.h"

namespace engine::test {
namespace {

using ModelsTest = RenderWorld;

// Builds a desert ground and a red sphere through Models, then reads mesh, texture, bounds, name
// and colour back from their components.
TEST_F(ModelsTest, TerrainAndPrimitiveObjects) {
  const HeightGrid g = Terrain::Generate(TerrainShape::For(TerrainStyle::Desert), 2);
  GameObject* t = Models::Terrain(g, TerrainStyle::Desert);
  auto* r = t->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->drawnMesh()->vertexCount(), g.width * g.depth);
  ASSERT_NE(r->sharedMaterial()->mainTexture, nullptr);
  EXPECT_NEAR(r->bounds().size().x, g.sizeX(), 1e-3f);
  GameObject* ball = Models::Primitive(PrimitiveType::Sphere, Color::red);
  EXPECT_EQ(ball->name, "Sphere");
  // Pointer equality: the ball holds the very mesh that Primitives::Get hands out, so editing it
  // would change the other holders too.
  EXPECT_EQ(ball->GetComponent<MeshFilter>()->sharedMesh, Primitives::Get(PrimitiveType::Sphere));
  EXPECT_EQ(ball->GetComponent<MeshRenderer>()->sharedMaterial()->color, Color::red);
}

}  // namespace
}  // namespace engine::test
