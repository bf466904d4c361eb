// Vehicles and walls for cover.
#include "scenes/art/vehicles.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/model_parts.h"

namespace outpost::art {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::PartBuilder;
using engine::SetMesh;
using engine::Shade;
using engine::Vector3;

// Slot numbers in the order of Vehicle's material list, which every vehicle mesh here must follow.
enum { kPaint, kDark, kGlass };

void Wheels(PartBuilder& p, float track, float y, float d, std::initializer_list<float> zs) {
  // Each z gives an axle with a wheel on both sides, turned 90 degrees to roll along z. Callers
  // pass y as half of d, 0.5 for 1.0 and 0.42 for 0.84, so the tyres rest on y = 0.
  for (float z : zs)
    for (float x : {-track, track}) p.Cylinder(kDark, {x, y, z}, d, 0.38f, {0, 0, 90});
}

std::shared_ptr<Mesh> TruckMesh() {
  static const auto mesh = [] {
    PartBuilder p(3);
    p.Box(kDark, {0, 0.75f, 0}, {1.6f, 0.3f, 6.8f});        // chassis
    p.Box(kPaint, {0, 1.55f, 2.55f}, {2.3f, 1.5f, 1.7f});   // cab
    p.Box(kPaint, {0, 1.0f, 3.5f}, {2.2f, 0.7f, 0.3f});     // bumper and grille
    // The cab's front face is at 2.55 + 0.85 = 3.4, so the pane stands 0.03 proud of it.
    p.Box(kGlass, {0, 1.95f, 3.41f}, {2.0f, 0.6f, 0.04f});  // windscreen
    p.Box(kPaint, {0, 1.15f, -1.0f}, {2.4f, 0.25f, 4.6f});  // bed
    for (float x : {-1.15f, 1.15f}) p.Box(kPaint, {x, 1.6f, -1.0f}, {0.1f, 0.7f, 4.6f});
    p.Box(kPaint, {0, 1.6f, -3.25f}, {2.4f, 0.7f, 0.1f});
    // The canvas cover over the bed, a bow roof.
    p.Cylinder(kPaint, {0, 2.0f, -1.0f}, 2.3f, 4.5f, {90, 0, 0}, Shade(7, 0.25f));
    Wheels(p, 1.0f, 0.5f, 1.0f, {2.5f, -0.6f, -2.2f});
    return p.Build("Truck");
  }();
  return mesh;
}

std::shared_ptr<Mesh> JeepMesh() {
  static const auto mesh = [] {
    PartBuilder p(3);
    p.Box(kPaint, {0, 0.8f, 0}, {1.75f, 0.7f, 3.7f});       // body
    p.Box(kPaint, {0, 1.1f, 1.35f}, {1.7f, 0.1f, 1.0f});    // bonnet
    p.Box(kGlass, {0, 1.45f, 0.75f}, {1.6f, 0.6f, 0.05f});  // windscreen
    for (float z : {-0.35f, -1.2f}) p.Box(kDark, {0, 1.35f, z}, {1.5f, 0.12f, 0.55f});  // seats
    // Sunk 0.04 into the body's rear face at -1.85, so the wheel does not float behind it.
    p.Cylinder(kDark, {0, 1.05f, -1.95f}, 0.7f, 0.28f, {90, 0, 0});  // spare wheel
    Wheels(p, 0.85f, 0.42f, 0.84f, {1.25f, -1.2f});
    return p.Build("Jeep");
  }();
  return mesh;
}

std::shared_ptr<Mesh> TankMesh() {
  static const auto mesh = [] {
    PartBuilder p(3);
    for (float x : {-1.35f, 1.35f}) {
      p.Box(kDark, {x, 0.55f, 0}, {0.7f, 1.0f, 6.6f});  // tracks
      // Wheels 0.72 wide against 0.7 for the track show 0.01 on each side; their centres run from
      // -2.5 to 2.5.
      for (int i = 0; i < 6; ++i)
        p.Cylinder(kDark, {x, 0.45f, -2.5f + i * 1.0f}, 0.8f, 0.72f, {0, 0, 90}, Shade(i, 0.2f));
    }
    p.Box(kPaint, {0, 1.25f, 0}, {2.7f, 0.8f, 6.2f});              // hull
    p.Wedge(kPaint, {0, 1.1f, 3.25f}, {2.7f, 0.6f, 0.5f});         // glacis
    p.Box(kPaint, {0, 1.95f, -0.3f}, {2.0f, 0.65f, 2.6f});         // turret
    p.Cylinder(kPaint, {0, 1.95f, 2.9f}, 0.2f, 3.6f, {90, 0, 0});  // gun
    p.Cylinder(kDark, {0.5f, 2.4f, -0.8f}, 0.6f, 0.25f);           // hatch
    return p.Build("Tank");
  }();
  return mesh;
}

std::shared_ptr<Mesh> WallMesh(float length, float height) {
  PartBuilder p(2);
  const float block = 0.8f, course = 0.4f;
  // Rounds to whole courses, at least one, so the built height can differ from the request: 2.1
  // gives 5.75, cut to 5 courses, 2.0 tall before the cap.
  const int courses = std::max(1, static_cast<int>(height / course + 0.5f));
  for (int r = 0; r < courses; ++r) {
    const float offset = (r % 2) ? block * 0.5f : 0.0f;
    // Odd courses start half a block early, which staggers the joints. The 1e-3 margin keeps
    // rounding error from starting one more block at the far end.
    for (float x = -length * 0.5f - offset; x < length * 0.5f - 1e-3f; x += block) {
      // Cuts blocks to the wall's ends: at length 6 an odd course starts at -3.4, and its first
      // block keeps only -3 to -2.6.
      const float a = std::max(x, -length * 0.5f), b = std::min(x + block, length * 0.5f);
      // Skipping slivers also keeps the width below positive, since 0.03 is taken off for the
      // joint.
      if (b - a < 0.05f) continue;
      p.Box(0, {(a + b) * 0.5f, course * (r + 0.5f), 0}, {b - a - 0.03f, course - 0.03f, 0.5f}, {},
            Shade(r * 17 + static_cast<int>(x * 10), 0.12f));
    }
  }
  p.Box(1, {0, courses * course + 0.06f, 0}, {length + 0.1f, 0.12f, 0.6f});  // cap
  return p.Build("Wall");
}

GameObject* Vehicle(const char* name, const std::shared_ptr<Mesh>& mesh, Color paint) {
  GameObject* go = GameObject::Create(name);
  auto metal = Material::Create(paint, "Paint");
  auto dark = Material::Create({0.12f, 0.12f, 0.11f, 1}, "Rubber");
  auto glass = Material::Create({0.30f, 0.38f, 0.42f, 1}, "Glass");
  glass->smoothness = 0.9f;
  SetMesh(go, mesh, {metal, dark, glass});
  return go;
}

}  // namespace

GameObject* Truck(Color paint) { return Vehicle("Truck", TruckMesh(), paint); }
GameObject* Jeep(Color paint) { return Vehicle("Jeep", JeepMesh(), paint); }
GameObject* Tank(Color paint) { return Vehicle("Tank", TankMesh(), paint); }

GameObject* Wall(float length, float height, Color stone) {
  using Key = std::pair<float, float>;
  static std::map<Key, std::shared_ptr<Mesh>> cache;
  // The key holds the shape alone, compared exactly; colour comes from the materials, so walls of
  // differing stone share a mesh.
  auto& mesh = cache[Key{length, height}];
  if (!mesh) mesh = WallMesh(length, height);
  GameObject* go = GameObject::Create("Wall");
  const Color cap{stone.r * 0.85f, stone.g * 0.85f, stone.b * 0.85f, 1};
  SetMesh(go, mesh, {Material::Create(stone, "Block"), Material::Create(cap, "Cap")});
  return go;
}

}  // namespace outpost::art
