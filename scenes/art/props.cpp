// Battlefield props: crates, barrels, sandbag walls, rocks and trees.
#include "scenes/art/props.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "engine/core/mathf.h"
#include "engine/core/perlin.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/model_parts.h"
#include "engine/render/textures.h"

namespace outpost::art {
namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Material;
using engine::Mathf;
using engine::Mesh;
using engine::MeshBuilder;
using engine::PartBuilder;
using engine::PerlinNoise;
using engine::PrimitiveType;
namespace Primitives = engine::Primitives;
using engine::Quaternion;
using engine::SetMesh;
using engine::Shade;
using engine::Texture;
using engine::Vector3;

std::shared_ptr<Mesh> CrateMesh() {
  // Modelled one unit across with its base at y = 0, so that Crate can set the size by scaling
  // alone and the crate stays on the ground.
  static const auto mesh = [] {
    PartBuilder p(2);
    p.Box(0, {0, 0.5f, 0}, {0.96f, 0.96f, 0.96f});
    // 0.46 + 0.08 / 2 = 0.5 puts the frame's outer face on the unit cube, while the boards stop at
    // 0.48; the frame stands 0.02 proud and the two faces do not coincide.
    const float e = 0.46f, t = 0.08f;  // edges flush with the outside of the box
    for (float a : {-e, e})
      for (float b : {-e, e}) {
        p.Box(1, {a, 0.5f, b}, {t, 1.0f, t});      // upright edges
        p.Box(1, {0, 0.5f + a, b}, {1.0f, t, t});  // edges along x
        p.Box(1, {a, 0.5f + b, 0}, {t, t, 1.0f});  // edges along z
      }
    return p.Build("Crate");
  }();
  return mesh;
}

std::shared_ptr<Mesh> BarrelMesh() {
  static const auto mesh = [] {
    PartBuilder p(2);
    p.Cylinder(0, {0, 0.45f, 0}, 0.6f, 0.9f);
    // Hoops 0.03 wider than the barrel stand out by 0.015; the top one ends at 0.885, below the
    // lid at 0.9.
    for (float y : {0.04f, 0.3f, 0.6f, 0.86f}) p.Cylinder(1, {0, y, 0}, 0.63f, 0.05f);
    p.Cylinder(1, {0.12f, 0.905f, 0.1f}, 0.09f, 0.02f);  // bung
    return p.Build("Barrel");
  }();
  return mesh;
}

// Counts on the limits Sandbags applies first: at least one bag and one row, and at least six
// segments, which keep segments / 3 at 2 or more. With perRow 1, odd rows hold no bags.
std::shared_ptr<Mesh> SandbagMesh(int perRow, int rows, float curve, int segments) {
  // 16 sides is the shared part's own roundness (Primitives::GetPart), so those walls are as
  // before.
  const std::shared_ptr<Mesh> capsule = Primitives::Capsule(segments, segments / 3);
  PartBuilder p(1);
  const float bag = 0.58f;
  for (int r = 0; r < rows; ++r) {
    const int n = perRow - (r % 2);  // odd rows sit in the gaps, one bag shorter
    const float offset = (r % 2) ? bag * 0.5f : 0.0f;
    for (int i = 0; i < n; ++i) {
      // Centres the row on x = 0. Six bags run from -1.45 to 1.45; the next row's five run from
      // -1.16 to 1.16, over the joints.
      const float s =
          (static_cast<float>(i) - static_cast<float>(perRow - 1) * 0.5f) * bag + offset;
      // Bend along a circle: curve is the turn in degrees per metre.
      const float a = s * curve * Mathf::Deg2Rad;
      // Here s is the distance along the arc, so bags keep their spacing as the wall bends. With
      // curve 20 and s = 1.45, a is 29 degrees and the radius 2.86, giving x = 1.39 and z = 0.36.
      // A near-zero curve takes the straight branch, which avoids dividing by zero.
      const Vector3 at = std::fabs(curve) > 1e-4f
                             ? Vector3{std::sin(a) / (curve * Mathf::Deg2Rad), 0,
                                       (1 - std::cos(a)) / (curve * Mathf::Deg2Rad)}
                             : Vector3{s, 0, 0};
      // A repeatable turn of -4 to 4 degrees: r = 1, i = 2 gives 33 % 9 - 4 = 2.
      const float wobble = static_cast<float>((r * 7 + i * 13) % 9) - 4.0f;
      // A capsule on its side, squashed: rounded ends, a flat top to stack on.
      const Quaternion turn =
          Quaternion::Euler(0, -a * Mathf::Rad2Deg + wobble, 0) * Quaternion::Euler(0, 0, 90);
      p.Shape(0, *capsule, at + Vector3{0, 0.12f + static_cast<float>(r) * 0.21f, 0},
              {0.25f, 0.31f, 0.36f}, turn.eulerAngles(), Shade(r * 31 + i, 0.18f));
    }
  }
  return p.Build("Sandbags");
}

// Faceted lump: a sphere pushed in and out by noise, flattened below.
std::shared_ptr<Mesh> RockMesh(int seed) {
  const Mesh ball = *Primitives::Sphere(10, 7);
  const float ox = static_cast<float>(seed % 97) * 3.1f, oz = static_cast<float>(seed % 89) * 2.3f;
  // Depends on the position alone, so corners shared by neighbouring triangles land on the same
  // point and the surface does not tear.
  auto displace = [&](Vector3 v) {
    const float n = PerlinNoise(v.x * 2.2f + ox, v.z * 2.2f + v.y * 1.7f + oz);
    Vector3 out = v * (0.75f + 0.55f * n);
    out.y = out.y > 0 ? out.y * 0.75f : out.y * 0.35f;
    return out;
  };
  MeshBuilder b;
  const auto& idx = ball.triangles();
  const auto& vs = ball.vertices();
  // Every triangle gets three vertices of its own with one normal and one tint; sharing them would
  // smooth away the facets.
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vector3 a = displace(vs[idx[t]]), c1 = displace(vs[idx[t + 1]]),
                  c2 = displace(vs[idx[t + 2]]);
    const Vector3 n = Vector3::Cross(c1 - a, c2 - a).normalized();
    const Color32 tint = Shade(seed * 131 + static_cast<int>(t), 0.15f);
    const uint32_t i0 = b.AddVertex(a, n, {a.x, a.z}, tint);
    const uint32_t i1 = b.AddVertex(c1, n, {c1.x, c1.z}, tint);
    const uint32_t i2 = b.AddVertex(c2, n, {c2.x, c2.z}, tint);
    b.AddTriangle(i0, i1, i2);
  }
  return b.Build("Rock");
}

std::shared_ptr<Mesh> PineMesh(float h, bool snowy) {
  // Three slots exist with or without snow, so PineTree can pass the same three materials either
  // way.
  enum { kBark, kNeedles, kSnow };
  PartBuilder p(3);
  p.Cylinder(kBark, {0, h * 0.2f, 0}, 0.04f * h, h * 0.4f);
  for (int i = 0; i < 4; ++i) {
    // For h = 7 the tiers sit at 2.24, 3.36, 4.48 and 5.6, while their diameters shrink from 3.92
    // to 1.61.
    const float y = h * (0.32f + static_cast<float>(i) * 0.16f);
    const float dia = h * (0.56f - static_cast<float>(i) * 0.11f), len = h * 0.3f;
    p.Cone(kNeedles, {0, y, 0}, dia, len, {0, static_cast<float>(i) * 37.0f, 0});
    if (snowy)
      p.Cone(kSnow, {0, y + len * 0.2f, 0}, dia * 0.72f, len * 0.66f,
             {0, static_cast<float>(i) * 37.0f, 0});
  }
  return p.Build("Pine");
}

std::shared_ptr<Mesh> PalmMesh(float h) {
  enum { kBark, kLeaves, kNuts };
  PartBuilder p(3);
  // A trunk that leans more towards the top, in short rings.
  const int rings = 7;
  Vector3 at{0, 0, 0};
  const float seg = h / static_cast<float>(rings);
  for (int i = 0; i < rings; ++i) {
    // The lean grows from 4 to 22 degrees over the seven rings, and the negative z angle tips the
    // trunk towards +x.
    const float lean = 4.0f + static_cast<float>(i) * 3.0f;
    const Vector3 dir = Quaternion::Euler(0, 0, -lean) * Vector3::up;
    // Centred half a segment along and 8 percent longer than its step, so neighbouring rings
    // overlap where the trunk bends.
    p.Cylinder(kBark, at + dir * (seg * 0.5f), 0.34f - static_cast<float>(i) * 0.025f, seg * 1.08f,
               {0, 0, -lean});
    at += dir * seg;
  }
  for (int k = 0; k < 8; ++k) {
    // Each frond in two pieces: rising a little from the crown, then hanging down.
    const float yaw = static_cast<float>(k) * 45.0f + 10.0f;
    const Quaternion inner = Quaternion::Euler(-12, yaw, 0), outer = Quaternion::Euler(40, yaw, 0);
    // The bend lies 1.4 from the crown; both pieces run 0.025 past it, which closes the joint.
    const Vector3 bend = at + inner * Vector3{0, 0, 1.4f};
    p.Box(kLeaves, at + inner * Vector3{0, 0, 0.7f}, {0.6f, 0.05f, 1.45f}, {-12, yaw, 0});
    p.Box(kLeaves, bend + outer * Vector3{0, 0, 0.65f}, {0.45f, 0.05f, 1.35f}, {40, yaw, 0});
  }
  for (int k = 0; k < 3; ++k) {
    const Vector3 off =
        Quaternion::Euler(0, static_cast<float>(k) * 120.0f, 0) * Vector3{0, -0.25f, 0.22f};
    p.Sphere(kNuts, at + off, {0.22f, 0.22f, 0.22f});
  }
  return p.Build("Palm");
}

std::shared_ptr<Texture> PlankTexture() {
  static const auto tex = engine::Textures::Planks(64, 4);
  return tex;
}

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

GameObject* Crate(float size, Color wood) {
  auto boards = Material::Create(wood, "Crate");
  boards->mainTexture = PlankTexture();
  GameObject* go = GameObject::Create("Crate");
  SetMesh(go, CrateMesh(), {boards, Material::Create(Darker(wood, 0.6f), "CrateFrame")});
  go->transform()->SetLocalScale({size, size, size});
  return go;
}

GameObject* Barrel(Color paint) {
  GameObject* go = GameObject::Create("Barrel");
  auto body = Material::Create(paint, "Barrel");
  body->smoothness = 0.45f;
  SetMesh(go, BarrelMesh(), {body, Material::Create(Darker(paint, 0.55f), "BarrelRims")});
  return go;
}

GameObject* Sandbags(int bagsPerRow, int rows, float curve, Color cloth, int segments) {
  // The limits are applied before the key is made, so rows 0 and 1 share one entry.
  bagsPerRow = std::max(bagsPerRow, 1);
  rows = std::max(rows, 1);
  segments = std::max(segments, 6);
  using Key = std::tuple<int, int, float, int>;
  static std::map<Key, std::shared_ptr<Mesh>> cache;
  auto& mesh = cache[Key{bagsPerRow, rows, curve, segments}];
  if (!mesh) mesh = SandbagMesh(bagsPerRow, rows, curve, segments);
  GameObject* go = GameObject::Create("Sandbags");
  SetMesh(go, mesh, {Material::Create(cloth, "Sacking")});
  return go;
}

GameObject* Rock(int seed, float size, Color stone) {
  static std::map<int, std::shared_ptr<Mesh>> cache;  // a few shapes go a long way
  // C++ keeps the sign of a remainder, so 8 is added: seed -3 gives -3, then 5, a valid shape from
  // 0 to 7.
  const int shape = ((seed % 8) + 8) % 8;
  auto& mesh = cache[shape];
  if (!mesh) mesh = RockMesh(shape + 1);
  GameObject* go = GameObject::Create("Rock");
  SetMesh(go, mesh, {Material::Create(stone, "Stone")});
  go->transform()->SetLocalScale({size, size, size});
  // Turning by the seed itself tells rocks of one shape apart: seeds 2 and 10 share shape 2 but
  // turn 2.74 and 13.7 degrees.
  go->transform()->SetLocalRotation(
      Quaternion::Euler(0, static_cast<float>(seed % 360) * 1.37f, 0));
  return go;
}

GameObject* PineTree(float height, bool snowy) {
  using Key = std::pair<float, bool>;
  static std::map<Key, std::shared_ptr<Mesh>> cache;
  auto& mesh = cache[Key{height, snowy}];
  if (!mesh) mesh = PineMesh(height, snowy);
  GameObject* go = GameObject::Create("PineTree");
  SetMesh(go, mesh,
          {Material::Create({0.33f, 0.23f, 0.15f, 1}, "Bark"),
           Material::Create({0.13f, 0.30f, 0.16f, 1}, "Needles"),
           Material::Create({0.94f, 0.96f, 1.0f, 1}, "Snow")});
  return go;
}

GameObject* PalmTree(float height) {
  static std::map<float, std::shared_ptr<Mesh>> cache;
  // Height is built into the mesh rather than applied as a scale, so each distinct height makes
  // and keeps its own mesh.
  auto& mesh = cache[height];
  if (!mesh) mesh = PalmMesh(height);
  GameObject* go = GameObject::Create("PalmTree");
  SetMesh(go, mesh,
          {Material::Create({0.50f, 0.40f, 0.28f, 1}, "Bark"),
           Material::Create({0.28f, 0.50f, 0.18f, 1}, "Fronds"),
           Material::Create({0.36f, 0.26f, 0.14f, 1}, "Coconuts")});
  return go;
}

}  // namespace outpost::art
