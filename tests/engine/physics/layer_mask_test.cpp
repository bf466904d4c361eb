/*
 * Checks the lookup between layer names and numbers in both directions, and the bit masks built
 * from names. An unknown name gives -1, an unnamed or out-of-range number gives an empty string.
 * The name table is static, so the second test frees the names it adds.
 */
#include "engine/physics/layer_mask.h"

#include <gtest/gtest.h>

#include "engine/physics/physics.h"

namespace engine {
namespace {

TEST(LayerMaskTest, DefaultNamesAndMasks) {
  struct Case {
    const char* name;
    int layer;
  };
  for (const Case c : {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2},
                       Case{"Water", 4}, Case{"UI", 5}}) {
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
    EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  // A name with no layer adds no bit: 1 + 16 = 17.
  EXPECT_EQ(LayerMask::GetMask("Default", "Water", "Nowhere"), (1 << 0) | (1 << 4));
  EXPECT_EQ(Physics::DefaultRaycastLayers & LayerMask::GetMask("Ignore Raycast"), 0);
  EXPECT_EQ(Physics::DefaultRaycastLayers | LayerMask::GetMask("Ignore Raycast"),
            Physics::AllLayers);
}

TEST(LayerMaskTest, NamedLayersCanBeRenamedAndFreed) {
  LayerMask::SetLayerName(20, "Enemy");
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 20);
  EXPECT_EQ(LayerMask::GetMask("Enemy"), 1 << 20);
  LayerMask::SetLayerName(31, "Top");
  // Bit 31 is the sign bit of an int, so both sides are compared as unsigned.
  EXPECT_EQ(static_cast<unsigned>(LayerMask::GetMask("Top")), 1u << 31);
  LayerMask::SetLayerName(20, "");
  LayerMask::SetLayerName(31, "");
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
  LayerMask::SetLayerName(40, "Out of range");  // ignored
  EXPECT_EQ(LayerMask::NameToLayer("Out of range"), -1);
}

}  // namespace
}  // namespace engine
