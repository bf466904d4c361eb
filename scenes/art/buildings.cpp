// Buildings: walls with a plinth, a door with frame and step, windows with sills on every
// side and floor, and a flat roof with parapet or a pitched roof with a chimney.
#include "scenes/art/buildings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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
namespace Primitives = engine::Primitives;
using engine::SetMesh;
using engine::Vector3;

// PartBuilder slot numbers, in the order in which Building lists its materials; kSlots comes last
// so that it equals their number. Reordering one without the other swaps colours.
enum Slot { kWall, kRoof, kTrim, kDark, kSlots };

// A window on a wall: centre on the wall's surface, outward direction n (x or z).
void Window(PartBuilder& p, Vector3 at, Vector3 n) {
  const bool alongX = std::fabs(n.z) > 0.5f;  // the wall runs along x
  const Vector3 pane = alongX ? Vector3{0.85f, 0.95f, 0.06f} : Vector3{0.06f, 0.95f, 0.85f};
  const Vector3 sill = alongX ? Vector3{1.05f, 0.1f, 0.14f} : Vector3{0.14f, 0.1f, 1.05f};
  const Vector3 lintel = alongX ? Vector3{1.0f, 0.1f, 0.1f} : Vector3{0.1f, 0.1f, 1.0f};
  // Each part is pushed out along n by its own amount, so their outer faces do not coincide: the
  // pane ends 0.05 beyond the wall, the lintel 0.09 and the sill 0.13.
  p.Box(kDark, at + n * 0.02f, pane);
  p.Box(kTrim, at + n * 0.06f + Vector3{0, -0.52f, 0}, sill);
  p.Box(kTrim, at + n * 0.04f + Vector3{0, 0.52f, 0}, lintel);
}

std::shared_ptr<Mesh> BuildingMesh(const BuildingStyle& s) {
  PartBuilder p(kSlots);
  const float w = s.width, d = s.depth, H = s.height * static_cast<float>(std::max(s.floors, 1));
  p.Box(kWall, {0, H * 0.5f, 0}, {w, H, d});
  p.Box(kTrim, {0, 0.15f, 0}, {w + 0.12f, 0.3f, d + 0.12f});  // plinth
  // Starts at 1 because the plinth marks the ground floor and the roof closes the top: three
  // floors of 3.2 get ledges at 3.2 and 6.4.
  for (int f = 1; f < s.floors; ++f)
    p.Box(kTrim, {0, s.height * static_cast<float>(f), 0},
          {w + 0.12f, 0.12f, d + 0.12f});  // floor ledge

  // Door on the front (+z) face, off centre.
  const float doorX = -w * 0.18f, front = d * 0.5f;
  p.Box(kDark, {doorX, 1.05f, front + 0.02f}, {1.0f, 2.1f, 0.06f});
  p.Box(kTrim, {doorX, 2.2f, front + 0.05f}, {1.3f, 0.15f, 0.1f});
  p.Box(kTrim, {doorX - 0.58f, 1.1f, front + 0.05f}, {0.12f, 2.2f, 0.1f});
  p.Box(kTrim, {doorX + 0.58f, 1.1f, front + 0.05f}, {0.12f, 2.2f, 0.1f});
  p.Box(kTrim, {doorX, 0.1f, front + 0.35f}, {1.4f, 0.2f, 0.6f});  // step

  for (int f = 0; f < std::max(s.floors, 1); ++f) {
    const float y = s.height * static_cast<float>(f) + 1.65f;
    // The door takes the place at doorX on the ground floor; higher floors have a window above it.
    if (f == 0) {
      Window(p, {w * 0.27f, y, front}, Vector3::forward);
    } else {
      Window(p, {w * 0.27f, y, front}, Vector3::forward);
      Window(p, {doorX, y, front}, Vector3::forward);
    }
    for (float x : {-w * 0.25f, w * 0.25f}) Window(p, {x, y, -front}, Vector3::back);
    // Side walls deeper than 7 take two windows, a quarter of the depth either side of the middle:
    // a depth of 8 puts them at -2 and 2, a depth of 6 puts one at 0.
    const int sideWindows = d > 7.0f ? 2 : 1;
    for (int k = 0; k < sideWindows; ++k) {
      const float z = sideWindows == 1 ? 0.0f : (k == 0 ? -d * 0.25f : d * 0.25f);
      Window(p, {w * 0.5f, y, z}, Vector3::right);
      Window(p, {-w * 0.5f, y, z}, Vector3::left);
    }
  }

  if (s.pitchedRoof) {
    const float rh = 0.45f * d;
    // The gables stand on the wall top at H with the walls' own footprint; the roof starts 0.08
    // higher and overhangs them by 0.25 at each x end and 0.4 at each z end.
    p.Wedge(kWall, {0, H + rh * 0.48f, 0}, {w, rh * 0.96f, d});                        // gables
    p.Wedge(kRoof, {0, H + rh * 0.5f + 0.08f, 0}, {w + 0.5f, rh, d + 0.8f});           // roof
    // With d = 5, rh is 2.25: the chimney runs from 0.675 to 2.7 above H, so its foot is buried in
    // the roof and its top clears the ridge at 2.33.
    p.Box(kTrim, {w * 0.28f, H + rh * 0.75f, -d * 0.15f}, {0.55f, rh * 0.9f, 0.55f});  // chimney
  } else {
    p.Box(kRoof, {0, H + 0.1f, 0}, {w + 0.2f, 0.2f, d + 0.2f});
    p.Box(kWall, {0, H + 0.45f, front}, {w + 0.2f, 0.5f, 0.2f});  // parapet
    p.Box(kWall, {0, H + 0.45f, -front}, {w + 0.2f, 0.5f, 0.2f});
    p.Box(kWall, {w * 0.5f, H + 0.45f, 0}, {0.2f, 0.5f, d + 0.2f});
    p.Box(kWall, {-w * 0.5f, H + 0.45f, 0}, {0.2f, 0.5f, d + 0.2f});
    for (float x : {-w * 0.33f, w * 0.33f})
      p.Cylinder(kTrim, {x, H + 0.12f, front + 0.35f}, 0.12f, 0.6f, {90, 0, 0});  // spouts
  }
  return p.Build("Building");
}

std::shared_ptr<Mesh> CachedBuildingMesh(const BuildingStyle& s) {
  // Meshes depend on the shape only; colours live in the materials.
  using Key = std::tuple<float, float, float, int, bool>;
  static std::map<Key, std::shared_ptr<Mesh>> cache;
  const Key key{s.width, s.depth, s.height, s.floors, s.pitchedRoof};
  // A new key gets an empty pointer, which is filled at once; the reference stays valid because a
  // std::map does not move its entries. Floats match exactly, so depths of 6.0 and 6.01 make two
  // meshes.
  auto& slot = cache[key];
  if (!slot) slot = BuildingMesh(s);
  return slot;
}

std::shared_ptr<Mesh> WatchtowerMesh() {
  // The lambda runs on the first call only, and later towers share its mesh; the wood colour is
  // left to the materials.
  static const auto mesh = [] {
    enum { kWood, kRoofSlot };
    PartBuilder p(2);
    const float legH = 5.0f, half = 1.1f;
    for (float x : {-half, half})
      for (float z : {-half, half}) p.Cylinder(kWood, {x, legH * 0.5f, z}, 0.2f, legH);
    // Tilted 48 degrees, a 3.0 brace spans 3.0 * sin 48 = 2.23 sideways, about the 2.2 between the
    // legs.
    for (float z : {-half, half})
      p.Box(kWood, {0, 2.2f, z}, {0.12f, 3.0f, 0.1f}, {0, 0, 48});  // braces
    for (float x : {-half, half}) p.Box(kWood, {x, 2.2f, 0}, {0.1f, 3.0f, 0.12f}, {48, 0, 0});
    p.Box(kWood, {0, legH, 0}, {2.8f, 0.2f, 2.8f});  // platform
    for (float s : {-1.0f, 1.0f}) {
      p.Box(kWood, {0, legH + 0.55f, s * 1.35f}, {2.8f, 0.9f, 0.08f});  // railing boards
      p.Box(kWood, {s * 1.35f, legH + 0.55f, 0}, {0.08f, 0.9f, 2.8f});
    }
    for (float x : {-1.3f, 1.3f})
      for (float z : {-1.3f, 1.3f})
        p.Cylinder(kWood, {x, legH + 1.2f, z}, 0.12f, 2.4f);  // roof posts
    const Mesh pyramid = *Primitives::Cone(4);
    p.Shape(kRoofSlot, pyramid, {0, legH + 2.8f, 0}, {4.0f, 1.1f, 4.0f}, {0, 45, 0});
    // From 0.4 in steps of 0.45 this gives eleven rungs, the last at 4.9. The ladder stands at z =
    // 1.45, just outside the platform's edge at 1.4.
    for (float y = 0.4f; y < legH; y += 0.45f)
      p.Box(kWood, {0, y, half + 0.35f}, {0.6f, 0.06f, 0.08f});  // rungs
    for (float x : {-0.3f, 0.3f})
      p.Box(kWood, {x, legH * 0.5f, half + 0.35f}, {0.08f, legH, 0.08f});
    return p.Build("Watchtower");
  }();
  return mesh;
}

}  // namespace

BuildingStyle BuildingStyle::DesertHouse() { return {}; }

BuildingStyle BuildingStyle::SnowCabin() {
  BuildingStyle s;
  s.width = 6.0f;
  s.depth = 5.0f;
  s.height = 3.0f;
  s.pitchedRoof = true;
  s.wall = {0.45f, 0.32f, 0.22f, 1};
  s.roof = {0.92f, 0.94f, 0.97f, 1};
  s.trim = {0.30f, 0.22f, 0.15f, 1};
  return s;
}

GameObject* Building(const BuildingStyle& style) {
  auto wall = Material::Create(style.wall, "Wall");
  auto roof = Material::Create(style.roof, "Roof");
  auto trim = Material::Create(style.trim, "Trim");
  auto dark = Material::Create({0.12f, 0.11f, 0.10f, 1}, "Openings");
  GameObject* go = GameObject::Create("Building");
  // The mesh may be shared with other buildings, so a house's own colours go into the materials
  // made here and not into the mesh.
  SetMesh(go, CachedBuildingMesh(style), {wall, roof, trim, dark});
  return go;
}

GameObject* Watchtower(Color wood) {
  GameObject* go = GameObject::Create("Watchtower");
  auto roof = Material::Create({wood.r * 0.7f, wood.g * 0.7f, wood.b * 0.7f, 1}, "Roof");
  SetMesh(go, WatchtowerMesh(), {Material::Create(wood, "Wood"), roof});
  return go;
}

}  // namespace outpost::art
