/*
 * Builds the ground and station models as object trees. Each builder makes its meshes once, in
 * function-local statics on its first call, and later calls reuse them with materials picked for
 * that call. A mesh piece names its material by slot number, so the list given to AddPart must
 * follow slot order. Only the invaders' base and the platform get collision here, as undrawn boxes
 * whose numbers repeat the mesh's by hand: move a shape and its box must be moved too.
 */
#include "scenes/air/air_structures.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/model_parts.h"
#include "scenes/air/air_materials.h"

namespace outpost::air {

using engine::Color;
using engine::GameObject;
using engine::PartBuilder;
using engine::Vector3;

namespace {

constexpr float kTau = 6.2831853f;
const Vector3 kAlongZ{90, 0, 0};  // turns a shape's y axis onto z

// Adds a collision box with nothing drawn, as a child of g, so centre is in g's space. The new
// object is returned so that a caller can turn it, as the platform does with its second drum box.
GameObject* Block(GameObject* g, Vector3 size, Vector3 centre) {
  GameObject* part = GameObject::Create("Solid", g->transform());
  part->tag = "Scene";
  part->transform()->SetLocalPosition(centre);
  part->AddComponent<engine::BoxCollider>()->SetSize(size);
  return part;
}

// glow is used only when laser is true; other turrets get dark barrel tips.
struct TurretLook {
  Color body, accent, dark, glow;
  bool laser;
};

TurretLook LookOf(Battle battle) {
  switch (battle) {
    case Battle::Classic:
      return {{0.36f, 0.40f, 0.28f, 1},
              {0.62f, 0.58f, 0.45f, 1},
              {0.16f, 0.16f, 0.15f, 1},
              {1.0f, 0.7f, 0.3f, 1},
              false};
    case Battle::Modern:
      return {{0.72f, 0.64f, 0.48f, 1},
              {0.50f, 0.44f, 0.34f, 1},
              {0.18f, 0.18f, 0.17f, 1},
              {1.0f, 0.6f, 0.25f, 1},
              false};
    case Battle::Invasion:
      return {{0.20f, 0.30f, 0.20f, 1},
              {0.34f, 0.36f, 0.32f, 1},
              {0.10f, 0.12f, 0.10f, 1},
              {0.55f, 1.0f, 0.3f, 1},
              true};
    case Battle::StarFighter:
      return {{0.62f, 0.65f, 0.72f, 1},
              {0.30f, 0.34f, 0.42f, 1},
              {0.12f, 0.12f, 0.15f, 1},
              {1.0f, 0.3f, 0.25f, 1},
              true};
  }
  return {};
}

}  // namespace

GameObject* TurretBody(Battle battle) {
  const TurretLook look = LookOf(battle);
  static const auto base = [] {
    PartBuilder p(3);
    p.Cylinder(0, {0, 0.5f, 0}, 7.5f, 1.0f);    // the pad
    p.Cylinder(1, {0, 1.3f, 0}, 6.6f, 0.7f);    // a low wall round it
    p.Cylinder(2, {0, 2.0f, 0}, 2.4f, 2.2f);    // the pedestal
    p.Cylinder(1, {0, 2.95f, 0}, 3.2f, 0.35f);  // the turning ring
    return p.Build("TurretBase");
  }();
  static const auto gun = [] {
    PartBuilder p(4);
    p.Box(0, {0, 0.3f, -0.2f}, {2.8f, 1.7f, 3.0f});
    p.Wedge(0, {0, 0.3f, 1.6f}, {2.8f, 1.7f, 0.8f});
    p.Box(1, {0, 1.25f, -0.6f}, {1.2f, 0.3f, 1.4f});  // the sight
    for (float side : {-1.0f, 1.0f}) {
      // A barrel 3.8 long centred at z = 3 runs from 1.1 to 4.9, the z of kTurretMuzzle; that
      // point itself lies between the barrels, at x = 0.
      p.Cylinder(2, {side * 0.55f, 0.2f, 3.0f}, 0.34f, 3.8f, kAlongZ);
      p.Cylinder(2, {side * 0.55f, 0.2f, 4.8f}, 0.48f, 0.3f, kAlongZ);  // muzzle brake
      // The tip disc reaches z = 4.98, just past the brake's front at 4.95, or it would be hidden.
      // Its own slot lets laser turrets alone light it.
      p.Cylinder(3, {side * 0.55f, 0.2f, 4.96f}, 0.26f, 0.04f, kAlongZ);
    }
    return p.Build("TurretGun");
  }();
  GameObject* root = GameObject::Create("Turret");
  engine::AddPart(root->transform(), "Base", base,
                  {Paint(look.accent * 0.8f), Paint(look.body), Paint(look.dark, 0.4f)});
  GameObject* head = GameObject::Create("Head", root->transform());
  // The gun mesh is modelled around this pivot and hangs under Head, so turning Head swings the
  // barrels while Base stays still.
  head->transform()->SetLocalPosition(kTurretPivot);
  engine::AddPart(head->transform(), "Gun", gun,
                  {Paint(look.body, 0.3f), Paint(look.accent), Paint(look.dark, 0.5f),
                   look.laser ? Glow(look.glow) : Paint(look.dark)});
  return root;
}

GameObject* RepairRingBody(Color glow) {
  static const auto lamps = [] {
    PartBuilder p(1);
    constexpr int kLamps = 24;
    for (int k = 0; k < kLamps; ++k) {
      const float a = static_cast<float>(k) * kTau / kLamps;
      // Turning by a + 90 degrees lays the lamp's long side along the circle: at k = 0 it sits at
      // (22, 0) and stands upright. Lamps are about 5.76 apart along the ring (tau x 22 / 24) and
      // 5.2 long, which leaves small gaps.
      p.Box(0, {22 * std::cos(a), 22 * std::sin(a), 0}, {5.2f, 1.3f, 1.3f},
            {0, 0, a * 57.29578f + 90});
    }
    // A cross in the middle says what the ring is for.
    p.Box(0, {0, 0, 0}, {7, 2, 0.4f});
    p.Box(0, {0, 0, 0}, {2, 7, 0.4f});
    return p.Build("RepairRing");
  }();
  GameObject* root = GameObject::Create("RepairRing");
  engine::AddPart(root->transform(), "Ring", lamps, {Glow(glow)});
  GameObject* disc = engine::AddPart(root->transform(), "Disc",
                                     engine::Primitives::GetPart(engine::PrimitiveType::Cylinder),
                                     {Glow(glow * 0.6f, 0.16f)}, {}, kAlongZ);
  // Scale acts before the part's turn, so the small y becomes the thickness along z.
  disc->transform()->SetLocalScale({42, 0.2f, 42});
  return root;
}

// Offsets from the base's origin. The farthest are about 150 out, within the 170 radius that
// BuildWorld levels for the base; a site beyond that could meet sloping ground.
const std::vector<Vector3> kBaseSites{{-95, 0, -60}, {95, 0, -60},  {-110, 0, 55}, {110, 0, 55},
                                      {-30, 0, 120}, {40, 0, -125}, {150, 0, -5},  {-150, 0, 5}};

GameObject* InvaderBase() {
  static const auto shapes = [] {
    PartBuilder p(4);
    p.Sphere(0, {0, 0, 0}, {60, 44, 60});  // the hive dome
    p.Sphere(3, {0, 21, 0}, {12, 6, 12});  // its glowing cap
    for (int k = 0; k < 3; ++k) {
      // Three smaller domes 120 degrees apart, from a start of 0.6 radians. The collision loop
      // below repeats this formula and must keep the same angles.
      const float a = static_cast<float>(k) * kTau / 3 + 0.6f;
      p.Sphere(0, {62 * std::cos(a), 0, 62 * std::sin(a)}, {26, 20, 26});
      p.Cylinder(1, {31 * std::cos(a), 3, 31 * std::sin(a)}, 6, 40, {90, 0, -a * 57.29578f});
    }
    p.Box(1, {-60, 5, -95}, {34, 10, 18});  // bunkers
    p.Box(1, {70, 5, 95}, {30, 10, 20});
    p.Box(2, {-60, 5.5f, -86}, {26, 2, 0.4f});
    p.Box(2, {70, 5.5f, 85}, {22, 2, 0.4f});
    for (float x : {95.0f, 115.0f}) p.Cylinder(1, {x, 9, -100}, 14, 18);  // fuel tanks
    p.Cylinder(2, {-40, 0.4f, 70}, 50, 0.8f);                             // landing pad
    // The three discs have rising tops (0.8, 0.95, 1.06), so the glowing one, 40 wide, shows only
    // as a ring 2 wide round the 36 wide dark one.
    p.Cylinder(3, {-40, 0.9f, 70}, 40, 0.1f);
    p.Cylinder(2, {-40, 1.0f, 70}, 36, 0.12f);
    p.Box(1, {60, 22, 30}, {3, 44, 3});  // radar mast
    return p.Build("InvaderBase");
  }();
  static const auto dish = [] {
    PartBuilder p(2);
    p.Box(0, {0, 0, 0}, {18, 7, 1.2f}, {-15, 0, 0});
    p.Box(1, {0, 0, 2.5f}, {0.8f, 0.8f, 4}, {-15, 0, 0});
    return p.Build("RadarDish");
  }();
  const Color hull{0.22f, 0.30f, 0.22f, 1}, glow{0.55f, 1.0f, 0.3f, 1};
  GameObject* root = GameObject::Create("InvaderBase");
  root->tag = "Scene";
  engine::AddPart(root->transform(), "Buildings", shapes,
                  {Paint(hull, 0.5f), Paint({0.30f, 0.32f, 0.30f, 1}),
                   Paint({0.12f, 0.14f, 0.12f, 1}), Glow(glow)});
  GameObject* radar =
      engine::AddPart(root->transform(), "Dish", dish,
                      {Paint({0.5f, 0.55f, 0.5f, 1}, 0.4f), Glow(glow)}, {60, 46, 30});
  radar->tag = "Scene";
  Block(root, {52, 38, 52}, {0, 8, 0});
  for (int k = 0; k < 3; ++k) {
    const float a = static_cast<float>(k) * kTau / 3 + 0.6f;
    Block(root, {22, 16, 22}, {62 * std::cos(a), 2, 62 * std::sin(a)});
  }
  Block(root, {34, 10, 18}, {-60, 5, -95});
  Block(root, {30, 10, 20}, {70, 5, 95});
  // One box for both tanks: they span x 88 to 122 and the box 87 to 123.
  Block(root, {36, 18, 14}, {105, 9, -100});
  Block(root, {4, 52, 4}, {60, 26, 30});
  return root;
}

// Offsets from the platform's centre. The upper four stand on the drum's top (26 / 2 = 13), 42
// out, between the dome's edge at 23 and the drum's rim at 50.
const std::vector<Vector3> kPlatformSites{{0, 13, 42},  {0, 13, -42}, {42, 13, 0},
                                          {-42, 13, 0}, {26, -26, 0}, {-26, -26, 0}};

GameObject* OrbitalPlatform() {
  // Chunky shapes only: a thin deck seen edge-on slips between the computer pilots' rays.
  static const auto hull = [] {
    PartBuilder p(4);
    p.Cylinder(0, {0, 0, 0}, 100, 26);            // the drum
    p.Cylinder(1, {0, 13.3f, 0}, 96, 0.8f);       // deck plating
    p.Cylinder(3, {0, 6, 0}, 100.4f, 1.2f);       // a band of windows
    p.Cone(0, {0, -28, 0}, 72, 30, {180, 0, 0});  // the underside
    p.Cylinder(1, {0, -26, 0}, 34, 6);            // the lower hub
    p.Sphere(2, {0, 16, 0}, {46, 22, 46});        // the bridge dome
    p.Cylinder(1, {0, 34, 0}, 1.2f, 16);          // the mast
    p.Sphere(3, {0, 42.5f, 0}, {2.5f, 2.5f, 2.5f});
    for (int k = 0; k < 12; ++k) {  // panel seams round the drum
      const float a = static_cast<float>(k) * kTau / 12;
      // The turn by -a points the box's thin x side outward. At 50.1 out and 0.4 thick it reaches
      // 50.3, so the seam shows just past the drum's wall at 50.
      p.Box(1, {50.1f * std::cos(a), -2, 50.1f * std::sin(a)}, {0.4f, 14, 2.5f},
            {0, -a * 57.29578f, 0});
    }
    return p.Build("OrbitalPlatform");
  }();
  static const auto ring = [] {
    PartBuilder p(2);
    constexpr int kSegments = 16;
    for (int k = 0; k < kSegments; ++k) {
      const float a = static_cast<float>(k) * kTau / kSegments;
      // Segments sit about 5.5 apart (tau x 14 / 16) and are 5.8 long, so neighbours overlap and
      // the ring closes.
      p.Box(0, {14 * std::cos(a), 0, 14 * std::sin(a)}, {1.6f, 1.4f, 5.8f}, {0, -a * 57.29578f, 0});
      if (k % 2 == 0)
        p.Box(1, {14.9f * std::cos(a), 0, 14.9f * std::sin(a)}, {0.3f, 0.8f, 2},
              {0, -a * 57.29578f, 0});
    }
    return p.Build("PlatformRing");
  }();
  const Color plate{0.62f, 0.65f, 0.72f, 1}, glow{0.35f, 0.75f, 1.0f, 1};
  GameObject* root = GameObject::Create("OrbitalPlatform");
  engine::AddPart(root->transform(), "Hull", hull,
                  {Paint(plate, 0.6f), Paint({0.36f, 0.38f, 0.45f, 1}, 0.4f),
                   Paint({0.12f, 0.16f, 0.30f, 1}, 0.9f), Glow(glow)});
  // The spinning ring round the mast, over the dome.
  engine::AddPart(root->transform(), "Ring", ring, {Paint(plate * 0.85f, 0.5f), Glow(glow)},
                  {0, 32, 0});
  // The drum as an octagon of two squares, the underside and the dome.
  Block(root, {94, 26, 94}, {0, 0, 0});
  Block(root, {94, 26, 94}, {0, 0, 0})
      ->transform()
      ->SetLocalRotation(engine::Quaternion::Euler(0, 45, 0));
  Block(root, {46, 30, 46}, {0, -26, 0});
  Block(root, {40, 14, 40}, {0, 20, 0});
  return root;
}

GameObject* FlameCluster(Color fire) {
  static const auto mesh = [] {
    PartBuilder p(2);
    p.Sphere(0, {0, 0, 0}, {0.9f, 0.8f, 1.5f});
    // The licks sit off the z axis and trail back to about z = -3.75, so a spin about z keeps
    // changing the outline.
    p.Sphere(1, {0.1f, 0.1f, -0.6f}, {1.7f, 1.4f, 2.8f});
    p.Sphere(1, {0.5f, 0.4f, -1.8f}, {1.3f, 1.1f, 2.4f});
    p.Sphere(1, {-0.4f, 0.2f, -2.8f}, {0.9f, 0.8f, 1.9f});
    return p.Build("Flames");
  }();
  GameObject* g = GameObject::Create("Flames");
  // A hot heart in licks of the battle's fire.
  engine::AddPart(g->transform(), "Flame", mesh,
                  {Glow({1.0f, 0.82f, 0.4f, 1}, 0.9f), Glow(FlameEdge(fire), 0.8f)});
  return g;
}

}  // namespace outpost::air
