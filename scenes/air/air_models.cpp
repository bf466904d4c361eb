/*
 * Makes the bodies of aircraft, rounds, missiles, clouds and the space backdrop from primitive
 * shapes. FighterBody asks LookOf for the colours and shape of one side in one battle, then either
 * lets the weapons kit build the aircraft or assembles an arrowhead or saucer here, and finally
 * adds the flames. Fixed shapes are built once and kept in function statics, while materials are
 * made anew per body, so one aircraft can be recoloured or faded without touching the rest. The
 * results are bare looks: colliders, weapons and movement are left to the caller.
 */
#include "scenes/air/air_models.h"

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/model_parts.h"
#include "engine/render/textures.h"
#include "kits/aircraft_weapons/aircraft_model.h"
#include "scenes/air/air_materials.h"

namespace outpost::air {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PartBuilder;
using engine::Vector3;

namespace {

// Indices into the material list of the star fighter meshes. FighterBody passes its materials in
// this same order (hull, markings, canopy, dark, glow), so a change here must be made there too.
// kSlots is the count.
enum Slot { kBody, kAccent, kCanopy, kDark, kGlow, kSlots };
const Vector3 kAlongZ{90, 0, 0};  // turns a shape's y axis onto z

// An arrowhead fighter with twin engines.
std::shared_ptr<engine::Mesh> ArrowMesh() {
  // The static keeps one mesh for the whole run; the colours come from the slots' materials and
  // not from the mesh.
  static const auto mesh = [] {
    PartBuilder p(kSlots);
    p.Box(kBody, {0, 0, 0}, {1.7f, 1.0f, 9.0f});
    p.Cone(kBody, {0, 0, 5.7f}, 1.6f, 2.6f, kAlongZ);
    p.Cone(kAccent, {0, 0, 7.1f}, 0.5f, 0.5f, kAlongZ);
    p.Sphere(kCanopy, {0, 0.62f, 1.6f}, {0.95f, 0.75f, 2.8f});
    for (float side : {-1.0f, 1.0f}) {
      // Built as a thin upright wedge and rolled 90 degrees, so its 5.0 height becomes the wing's
      // span, roughly x 0.6 to 5.6 before the sweep. That reaches the pod at 5.3. The angles carry
      // side so the wings mirror each other.
      p.Wedge(kBody, {side * 3.1f, -0.1f, -1.6f}, {0.16f, 5.0f, 5.4f}, {0, side * 18, -side * 90});
      p.Box(kAccent, {side * 5.3f, -0.1f, -2.4f}, {0.5f, 0.5f, 3.6f});       // wing-tip cannon pod
      p.Cylinder(kDark, {side * 5.3f, -0.1f, -0.2f}, 0.22f, 1.6f, kAlongZ);  // barrel
      p.Cylinder(kBody, {side * 1.25f, 0, -3.6f}, 1.15f, 3.6f, kAlongZ);     // engine pod
      p.Cylinder(kDark, {side * 1.25f, 0, -5.45f}, 0.95f, 0.2f, kAlongZ);
      // FighterBody places the flames at the same 1.25 to each side and at z -5.8, just behind
      // these discs. Move the engines and the flames have to follow.
      p.Cylinder(kGlow, {side * 1.25f, 0, -5.6f}, 0.8f, 0.06f, kAlongZ);
      p.Box(kAccent, {side * 0.8f, 0.95f, -3.8f}, {0.12f, 1.7f, 1.6f}, {-25, 0, side * -22});
    }
    return p.Build("ArrowFighter");
  }();
  return mesh;
}

// A saucer: a flat disc with a dome, a rim, a glowing ring beneath and a gun in front.
std::shared_ptr<engine::Mesh> SaucerMesh() {
  static const auto mesh = [] {
    PartBuilder p(kSlots);
    p.Sphere(kBody, {0, 0, 0}, {9.0f, 1.4f, 9.0f});
    p.Cylinder(kAccent, {0, 0, 0}, 9.3f, 0.25f);
    p.Sphere(kCanopy, {0, 0.55f, 0.4f}, {3.2f, 1.9f, 3.2f});
    p.Sphere(kDark, {0, -0.55f, 0}, {3.6f, 0.9f, 3.6f});
    p.Cylinder(kGlow, {0, -0.62f, 0}, 5.4f, 0.08f);
    for (int k = 0; k < 8; ++k) {
      // Eight lamps 45 degrees apart, starting at the front: k = 0 is at z 4.2 and k = 2 at x 4.2.
      // They stay just inside the disc's edge.
      const float a = static_cast<float>(k) * 45.0f * 3.14159265f / 180.0f;
      p.Sphere(kGlow, {4.2f * std::sin(a), 0.05f, 4.2f * std::cos(a)}, {0.45f, 0.45f, 0.45f});
    }
    p.Box(kDark, {0, -0.2f, 4.4f}, {0.5f, 0.5f, 1.8f});
    return p.Build("Saucer");
  }();
  return mesh;
}

// A jet's afterburner flame, or glowing exhausts: its own part so it can stretch.
std::shared_ptr<engine::Mesh> FlameMesh() {
  static const auto mesh = [] {
    PartBuilder p(1);
    // The cone is one unit long and centred at -0.5, so its wide end sits on the origin. Scaling z
    // then stretches the flame backwards while its base stays on the nozzle.
    p.Cone(0, {0, 0, -0.5f}, 1.0f, 1.0f, {-90, 0, 0});  // apex towards -z
    return p.Build("Flame");
  }();
  return mesh;
}

// LookOf fills this by position, so fields must keep their order. kind counts only when custom is
// false. Of flameAt only y and z are read, and propeller fighters ignore it altogether; a
// flameSize of 0 means no flame.
struct Look {
  bool custom;  // star fighter bodies
  kits::AircraftKind kind;
  Color body, accent, canopy, glow;
  Vector3 flameAt;
  float flameSize;
};

// The one table of colours and shapes, with a player and an enemy entry for each battle. glow
// colours the flame, and on star fighters the lit parts of the hull as well.
Look LookOf(Battle battle, bool player) {
  const Color fire{1.0f, 0.45f, 0.12f, 1};
  switch (battle) {
    case Battle::Classic:
      return player ? Look{false,
                           kits::AircraftKind::Propeller,
                           {0.30f, 0.38f, 0.22f, 1},
                           {0.92f, 0.78f, 0.22f, 1},
                           {0.15f, 0.2f, 0.25f, 1},
                           fire,
                           {0, 0.1f, -4.6f},
                           0.35f}
                    : Look{false,
                           kits::AircraftKind::Propeller,
                           {0.58f, 0.60f, 0.62f, 1},
                           {0.72f, 0.10f, 0.08f, 1},
                           {0.12f, 0.16f, 0.2f, 1},
                           fire,
                           {0, 0.1f, -4.6f},
                           0.35f};
    case Battle::Modern:
      return player ? Look{false,
                           kits::AircraftKind::Jet,
                           {0.62f, 0.66f, 0.70f, 1},
                           {0.18f, 0.34f, 0.62f, 1},
                           {0.55f, 0.45f, 0.15f, 1},
                           fire,
                           {0, 0, -6.85f},
                           0.75f}
                    : Look{false,
                           kits::AircraftKind::Jet,
                           {0.30f, 0.32f, 0.30f, 1},
                           {0.75f, 0.12f, 0.10f, 1},
                           {0.1f, 0.12f, 0.15f, 1},
                           fire,
                           {0, 0, -6.85f},
                           0.75f};
    case Battle::Invasion:
      return player ? Look{false,
                           kits::AircraftKind::Jet,
                           {0.78f, 0.80f, 0.83f, 1},
                           {0.95f, 0.45f, 0.10f, 1},
                           {0.12f, 0.18f, 0.26f, 1},
                           fire,
                           {0, 0, -6.85f},
                           0.75f}
                    : Look{false,
                           kits::AircraftKind::Jet,
                           {0.20f, 0.16f, 0.19f, 1},
                           {0.55f, 0.85f, 0.20f, 1},
                           {0.50f, 0.90f, 0.25f, 1},
                           {0.6f, 1.0f, 0.3f, 1},
                           {0, 0, -6.85f},
                           0.75f};
    // The enemy is a saucer with no tail exhaust, so its flameSize is 0 and its light comes from
    // the glowing ring and lamps of the mesh.
    case Battle::StarFighter:
      return player ? Look{true,
                           kits::AircraftKind::Jet,
                           {0.82f, 0.84f, 0.88f, 1},
                           {0.20f, 0.45f, 0.85f, 1},
                           {0.15f, 0.35f, 0.55f, 1},
                           {0.35f, 0.75f, 1.0f, 1},
                           {0, 0, -5.8f},
                           0.8f}
                    : Look{true,
                           kits::AircraftKind::Jet,
                           {0.35f, 0.36f, 0.40f, 1},
                           {0.85f, 0.20f, 0.15f, 1},
                           {0.85f, 0.25f, 0.20f, 1},
                           {1.0f, 0.30f, 0.20f, 1},
                           {0, -0.7f, 0},
                           0};
  }
  // Reached only by a value outside the cases above. The empty Look has custom false and flameSize
  // 0, so FighterBody would build a kit aircraft without flames.
  return {};
}

}  // namespace

// Returns a new root with no parent, with the nose towards +z. For star fighters the player flag
// picks the shape as well as the colours: arrowhead for the player, saucer for the enemy.
GameObject* FighterBody(Battle battle, bool player) {
  const Look look = LookOf(battle, player);
  GameObject* root;
  if (!look.custom) {
    kits::AircraftStyle style;
    style.kind = look.kind;
    style.body = look.body;
    style.accent = look.accent;
    style.canopy = look.canopy;
    root = kits::AircraftBody(style);
  } else {
    root = GameObject::Create("Aircraft");
    const bool saucer = !player;
    auto canopy = Paint(look.canopy, 0.95f, "Canopy");
    // The saucer's dome shines from within, so the glossy paint is swapped for a slightly
    // see-through glow.
    if (saucer) canopy = Glow(look.canopy, 0.85f);
    // The materials must follow the Slot order, one for each of the five slots.
    engine::AddPart(root->transform(), "Airframe", saucer ? SaucerMesh() : ArrowMesh(),
                    {Paint(look.body, 0.6f, "Hull"), Paint(look.accent, 0.5f, "Markings"), canopy,
                     Paint({0.1f, 0.1f, 0.12f, 1}, 0.3f, "Dark"), Glow(look.glow)});
    // An empty marker for the cockpit's position, just above the canopy of either shape. It has no
    // mesh of its own.
    GameObject* cockpit = GameObject::Create("Cockpit", root->transform());
    cockpit->transform()->SetLocalPosition(saucer ? Vector3{0, 1.2f, 0.8f}
                                                  : Vector3{0, 0.85f, 1.9f});
  }
  if (look.flameSize > 0) {
    // The flame, scaled along z with the throttle in play; two stubs on propeller fighters.
    const bool prop = !look.custom && look.kind == kits::AircraftKind::Propeller;
    const bool twin = look.custom;
    // Propeller fighters and the arrowhead get a pair, a kit jet a single flame on the centre
    // line.
    const std::vector<float> sides =
        prop || twin ? std::vector<float>{-1, 1} : std::vector<float>{0};
    for (float side : sides) {
      const float x = prop ? side * 0.66f : twin ? side * 1.25f : 0;
      const Vector3 at =
          prop ? Vector3{x, 0.15f, 2.6f} : Vector3{x, look.flameAt.y, look.flameAt.z};
      GameObject* flame =
          engine::AddPart(root->transform(), "Flame", FlameMesh(), {Glow(look.glow, 0.7f)}, at);
      // Width first, then length as a multiple of it. A jet's 0.75 gives 0.525 wide and 2.1 long,
      // the arrowhead's 0.8 gives 0.56 and 2.24, and a propeller stub is always 0.22 and 0.55.
      const float s = prop ? 0.22f : look.flameSize * 0.7f;
      flame->transform()->SetLocalScale({s, s, s * (prop ? 2.5f : 4.0f)});
      flame->transform()->SetLocalRotation(prop ? engine::Quaternion::Euler(-20, side * 25, 0)
                                                : engine::Quaternion::identity);
    }
  }
  return root;
}

// Size and offset go on the child, so the root keeps a scale of one and its origin marks the front
// tip. A round 9 long is centred at -4.5 and reaches from 0 back to -9. The unit cube is shared by
// all rounds, the glow material is not.
GameObject* RoundBody(Color glow, float length, float thickness) {
  GameObject* g = GameObject::Create("Round");
  static const auto mesh = [] {
    PartBuilder p(1);
    p.Box(0, {0, 0, 0}, {1, 1, 1});
    return p.Build("Round");
  }();
  GameObject* body = engine::AddPart(g->transform(), "Glow", mesh, {Glow(glow)});
  body->transform()->SetLocalScale({thickness, thickness, length});
  body->transform()->SetLocalPosition({0, 0, -length * 0.5f});  // the head leads
  return g;
}

// Four slots: body, nose, fins and exhaust, matched by the order of the materials below.
GameObject* MissileBody() {
  static const auto mesh = [] {
    PartBuilder p(4);
    p.Cylinder(0, {0, 0, 0}, 0.36f, 3.0f, kAlongZ);
    // Sits flush on the body: half the body's 3.0 plus half the cone's 0.5 is 1.75.
    p.Cone(1, {0, 0, 1.75f}, 0.36f, 0.5f, kAlongZ);
    for (int k = 0; k < 4; ++k)
      p.Box(2, {0, 0, -1.25f}, {0.05f, 0.9f, 0.5f}, {0, 0, 45.0f + 90.0f * k});
    p.Cylinder(3, {0, 0, -1.52f}, 0.26f, 0.05f, kAlongZ);
    return p.Build("Missile");
  }();
  GameObject* g = GameObject::Create("Missile");
  engine::AddPart(g->transform(), "Body", mesh,
                  {Paint({0.92f, 0.92f, 0.9f, 1}, 0.5f, "Missile"),
                   Paint({0.8f, 0.15f, 0.12f, 1}, 0.5f, "Seeker"),
                   Paint({0.3f, 0.3f, 0.32f, 1}, 0.3f, "Fins"), Glow({1.0f, 0.7f, 0.3f, 1})});
  return g;
}

// The seed decides the shape, so the same seed gives the same cloud. The random draws are made in
// a fixed order, and adding or moving one reshapes every cloud. The mesh is built on each call, so
// a scene with many clouds pays for each.
GameObject* CloudBody(int seed, Color tint) {
  engine::RandomStream rng(seed);
  PartBuilder p(1);
  for (int k = 0; k < 12; ++k) {
    // A heap: wide puffs low down, smaller ones piled on top.
    const float up = rng.Range(0.0f, 1.0f);
    const Vector3 at{rng.Range(-2.0f, 2.0f), -1.5f + up * 5.0f,
                     rng.Range(-9.0f, 9.0f) * (1 - up * 0.5f)};
    const float s = rng.Range(5.0f, 8.0f) * (1 - up * 0.4f);
    p.Sphere(0, at, {s * 0.8f, s, s * 1.2f});
  }
  auto m = Material::Create(tint, "Cloud");
  m->smoothness = 0;
  // Lit from within a little, so the shaded side stays cloud-white.
  m->emission = true;
  m->emissionColor = tint * 0.45f;
  GameObject* g = GameObject::Create("Cloud");
  engine::SetMesh(g, p.Build("Cloud" + std::to_string(seed)), {m});
  return g;
}

// Everything lies about one unit from the origin, so sizes act as angles when seen from the
// middle: a star 0.0032 across covers about 0.18 degrees. The star mesh is built once from a fixed
// seed, so the sky is the same every time.
GameObject* SpaceBackdrop() {
  static const auto stars = [] {
    engine::RandomStream rng(42);
    PartBuilder p(1);
    // 700 counts the tries, not the stars. Directions with y under -0.15 are dropped, which leaves
    // about 57 in a hundred, or some 400.
    for (int k = 0; k < 700; ++k) {
      const Vector3 d = rng.onUnitSphere();
      if (d.y < -0.15f) continue;  // below the horizon the ground hides them
      const float s = rng.Range(0.0012f, 0.0032f);
      // Each star's tint is stored in the mesh, so one white material serves them all.
      p.Box(0, d, {s, s, s}, {rng.Range(0.0f, 90.0f), rng.Range(0.0f, 90.0f), 0},
            engine::Color32(Color(rng.Range(0.7f, 1.0f), rng.Range(0.75f, 1.0f), 1, 1)));
    }
    return p.Build("Stars");
  }();
  GameObject* g = GameObject::Create("Space");
  engine::AddPart(g->transform(), "Stars", stars, {Glow({1, 1, 1, 1})});
  // A ringed planet high over the horizon.
  auto planet = Material::Create(Color::white, "Planet");
  planet->mainTexture =
      engine::Textures::Noise(128, 6, {0.55f, 0.38f, 0.30f, 1}, {0.95f, 0.80f, 0.62f, 1}, 5);
  // Unlit, so the planet looks the same whatever the scene's lighting.
  planet->lit = false;
  planet->mainTextureScale = {3, 1};
  // The direction (0.35, 0.32, 0.88) has a length of almost exactly one, which puts the planet
  // among the stars. The ring below repeats these numbers, so both must be moved together.
  GameObject* ball = engine::AddPart(g->transform(), "Planet",
                                     engine::Primitives::Get(engine::PrimitiveType::Sphere),
                                     {planet}, {0.35f, 0.32f, 0.88f});
  ball->transform()->SetLocalScale({0.22f, 0.22f, 0.22f});
  auto ring = Glow({0.85f, 0.75f, 0.6f, 1}, 0.45f);
  GameObject* band = engine::AddPart(g->transform(), "Ring",
                                     engine::Primitives::Get(engine::PrimitiveType::Cylinder),
                                     {ring}, {0.35f, 0.32f, 0.88f}, {12, 0, 18});
  // Flattened to a thin disc, 0.42 wide against the planet's 0.22, so it stands out well past the
  // ball on both sides.
  band->transform()->SetLocalScale({0.42f, 0.002f, 0.42f});
  return g;
}

}  // namespace outpost::air
