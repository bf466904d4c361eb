// Aircraft bodies: nose along forward, wings, canopy, fin, the propeller where there is one,
// the cockpit mount and sound geometry.
#include "kits/aircraft_weapons/aircraft_model.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_test_support.h"
#include "tests/support/model_checks.h"

namespace kits {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::MeshRenderer;
using engine::test::ExpectSound;
using engine::test::Extent;
using engine::test::MaxZ;
using engine::test::Part;

class AircraftModelTest : public engine::test::RenderWorld {};

TEST_F(AircraftModelTest, AircraftPointTheirNoseAlongForward) {
  for (AircraftKind kind : {AircraftKind::Jet, AircraftKind::Propeller}) {
    SCOPED_TRACE(static_cast<int>(kind));
    AircraftStyle style;
    style.kind = kind;
    GameObject* a = AircraftBody(style);
    MeshRenderer* frame = Part(a, "Airframe");
    ASSERT_NE(frame, nullptr);
    const Bounds b = Extent(a);
    EXPECT_GT(b.size().z, 8.0f);
    EXPECT_GT(b.size().x, 8.0f);  // wings
    EXPECT_LT(b.size().y, b.size().x);
    const auto mesh = frame->drawnMesh();
    // The canopy sits forward of the middle, the fin (accent) aft and above.
    EXPECT_GT(MaxZ(*mesh, 2), 0.0f);
    EXPECT_FALSE(mesh->GetTriangles(1).empty());
    EXPECT_NE(a->transform()->Find("Cockpit"), nullptr);
    EXPECT_EQ(Part(a, "Propeller") != nullptr, kind == AircraftKind::Propeller);
    if (kind == AircraftKind::Propeller) {
      EXPECT_GT(Part(a, "Propeller")->bounds().center.z, b.center.z);
    }
    ExpectSound(a);
  }
  GameObject* jet = AircraftBody();
  const auto glow = Part(jet, "Airframe")->sharedMaterials()[4];
  EXPECT_FALSE(glow->lit);
  EXPECT_TRUE(glow->emission);
}

}  // namespace
}  // namespace kits
