// Aircraft models: a swept-wing jet and a straight-wing propeller fighter, nose along +z.
#include "kits/aircraft_weapons/aircraft_model.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/model_parts.h"

namespace kits {
namespace {

using engine::AddPart;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::PartBuilder;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// These values index the material list that AircraftBody passes for the airframe, so the two
// orders must change together. kSlots stays last because it is the slot count given to
// PartBuilder.
enum Slot { kBody, kAccent, kCanopy, kDark, kGlow, kSlots };

// The mesh is built on the first call and kept in a static, so each jet shares it; a change made
// to it for one aircraft would show on them all.
std::shared_ptr<Mesh> JetMesh() {
  static const auto mesh = [] {
    PartBuilder p(kSlots);
    const Vector3 alongZ{90, 0, 0};                            // turns a shape's y axis onto z
    p.Capsule(kBody, {0, 0, 0}, 1.5f, 12.5f, alongZ);          // fuselage
    p.Cone(kBody, {0, 0, 6.9f}, 0.95f, 2.0f, alongZ);          // nose
    p.Cone(kDark, {0, 0, 7.75f}, 0.36f, 0.5f, alongZ);         // radome tip
    p.Sphere(kCanopy, {0, 0.62f, 3.2f}, {0.85f, 0.8f, 2.8f});  // canopy
    p.Box(kBody, {0, 0.55f, 0.4f}, {0.6f, 0.42f, 4.2f});       // spine
    p.Cylinder(kAccent, {0, 0, 4.6f}, 1.56f, 0.3f, alongZ);    // nose band
    // Both halves come from one set of numbers: side flips x and the turns that must mirror. The
    // wing gets yaw 14 and roll -90 at x 2.9, and yaw -14 and roll 90 at x -2.9.
    for (float side : {-1.0f, 1.0f}) {
      p.Box(kBody, {side * 0.85f, -0.1f, 1.0f}, {0.5f, 0.9f, 3.0f});     // intake
      // The intake ends at z 1.0 + 1.5 = 2.5 and this thin plate reaches 2.545, so the dark face
      // stands just in front instead of fighting with the intake's own.
      p.Box(kDark, {side * 0.85f, -0.1f, 2.52f}, {0.4f, 0.75f, 0.05f});  // intake mouth
      // Delta wing: a wedge laid flat, full chord at the root, its point at the tip, swept back.
      p.Wedge(kBody, {side * 2.9f, -0.15f, -1.3f}, {0.14f, 4.4f, 4.6f}, {0, side * 14, -side * 90});
      p.Box(kAccent, {side * 4.75f, -0.15f, -2.6f}, {0.16f, 0.2f, 1.8f});    // wing-tip rail
      p.Cylinder(kBody, {side * 3.1f, -0.42f, -0.7f}, 0.22f, 2.6f, alongZ);  // missile
      p.Cone(kDark, {side * 3.1f, -0.42f, 0.85f}, 0.22f, 0.5f, alongZ);      // seeker
      p.Box(kBody, {side * 1.6f, 0.0f, -5.3f}, {2.2f, 0.1f, 1.6f}, {0, side * 30, 0});  // tailplane
    }
    p.Box(kAccent, {0, 1.5f, -5.1f}, {0.14f, 2.4f, 2.0f}, {-30, 0, 0});  // fin
    p.Cylinder(kDark, {0, 0, -6.4f}, 0.95f, 0.8f, alongZ);               // exhaust
    p.Cylinder(kGlow, {0, 0, -6.82f}, 0.7f, 0.04f, alongZ);              // afterburner
    return p.Build("Jet");
  }();
  return mesh;
}

// Uses the same slot count as the jet though no part here takes kGlow, so AircraftBody can give
// either mesh the same five materials.
std::shared_ptr<Mesh> PropPlaneMesh() {
  static const auto mesh = [] {
    PartBuilder p(kSlots);
    const Vector3 alongZ{90, 0, 0};
    p.Capsule(kBody, {0, 0, 0}, 1.3f, 9.0f, alongZ);          // fuselage
    p.Cylinder(kAccent, {0, 0, 3.6f}, 1.38f, 1.0f, alongZ);   // cowling
    p.Sphere(kCanopy, {0, 0.6f, 0.2f}, {0.75f, 0.7f, 1.8f});  // canopy
    for (float side : {-1.0f, 1.0f}) {
      p.Box(kBody, {side * 3.0f, -0.35f, 0.8f}, {5.2f, 0.16f, 1.9f},
            {0, 0, side * 5});  // wing, dihedral
      // The strip sits 2.55 further out than the wing's centre, where the 5 degree roll lifts the
      // wing by about 0.22, from -0.35 to -0.13; hence the y of -0.12. Change the roll and this
      // height must follow.
      p.Box(kAccent, {side * 5.55f, -0.12f, 0.8f}, {0.22f, 0.2f, 1.9f}, {0, 0, side * 5});
      p.Box(kBody, {side * 1.2f, 0.05f, -3.9f}, {2.2f, 0.1f, 1.1f});             // tailplane
      p.Box(kDark, {side * 0.66f, 0.15f, 2.9f}, {0.1f, 0.1f, 0.4f});             // exhaust stub
      p.Cylinder(kDark, {side * 1.5f, -0.9f, 1.2f}, 0.12f, 0.9f);                // gear leg
      p.Cylinder(kDark, {side * 1.5f, -1.35f, 1.2f}, 0.55f, 0.15f, {0, 0, 90});  // wheel
    }
    p.Box(kAccent, {0, 0.85f, -3.9f}, {0.12f, 1.5f, 1.3f}, {-15, 0, 0});  // fin
    return p.Build("PropPlane");
  }();
  return mesh;
}

std::shared_ptr<Mesh> PropellerMesh() {
  static const auto mesh = [] {
    // The propeller has its own two slots, matched by the {accent, dark} list in AircraftBody.
    enum { kHub, kBlade };
    PartBuilder p(2);
    p.Cone(kHub, {0, 0, 0.25f}, 0.5f, 0.6f, {90, 0, 0});
    for (int k = 0; k < 3; ++k) {
      const float roll = static_cast<float>(k) * 120.0f;
      // The centre is swung round by the same roll as the box, so each blade, 1.6 long and centred
      // 0.8 out, runs from the axis to 1.6.
      const Vector3 centre = Quaternion::Euler(0, 0, roll) * Vector3{0, 0.8f, 0};
      p.Box(kBlade, centre, {0.16f, 1.6f, 0.05f}, {0, 0, roll});
    }
    return p.Build("Propeller");
  }();
  return mesh;
}

}  // namespace

// Materials are made anew on each call, so one aircraft can be recoloured or faded without
// touching the others that share its mesh.
GameObject* AircraftBody(const AircraftStyle& style) {
  auto body = Material::Create(style.body, "Airframe");
  body->smoothness = 0.5f;
  auto accent = Material::Create(style.accent, "Markings");
  accent->smoothness = 0.5f;
  auto canopy = Material::Create(style.canopy, "Canopy");
  canopy->smoothness = 0.95f;
  auto dark = Material::Create({0.1f, 0.1f, 0.11f, 1}, "Dark");
  auto glow = Material::Create({1.0f, 0.55f, 0.2f, 1}, "Afterburner");
  glow->lit = false;
  glow->emission = true;
  glow->emissionColor = {1.0f, 0.5f, 0.15f, 1};

  const bool jet = style.kind == AircraftKind::Jet;
  GameObject* root = GameObject::Create("Aircraft");
  Transform* t = root->transform();
  AddPart(t, "Airframe", jet ? JetMesh() : PropPlaneMesh(), {body, accent, canopy, dark, glow});
  // A separate part, so it can spin without the airframe. At z 4.25 the blades clear the cowling,
  // whose front is at 3.6 + 0.5 = 4.1.
  if (!jet) AddPart(t, "Propeller", PropellerMesh(), {accent, dark}, {0, 0, 4.25f});
  GameObject* cockpit = GameObject::Create("Cockpit", t);
  // Each position lies close to the centre of that mesh's canopy, so move it along when the canopy
  // moves.
  cockpit->transform()->SetLocalPosition(jet ? Vector3{0, 0.8f, 3.3f} : Vector3{0, 0.75f, 0.15f});
  return root;
}

}  // namespace kits
