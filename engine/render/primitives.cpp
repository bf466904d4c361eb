// Built-in shapes: boxes from six quads, round shapes by sweeping a profile around y.
#include "engine/render/primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/mathf.h"
#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

// One point of a profile swept around the y axis: radius, height and the outward normal
// in the (radius, y) plane.
struct ProfilePoint {
  float r, y, nr, ny;
  float v;  // texture v along the profile
};

// Sweeps the profile (top to bottom) around y. Each triangle is wound so that its face
// points along the vertex normals; triangles with no area (at the poles) are left out.
void Revolve(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int segments) {
  const int rows = static_cast<int>(profile.size());
  const uint32_t base = static_cast<uint32_t>(b.vertexCount());
  std::vector<Vector3> pos;
  std::vector<Vector3> nrm;
  for (const ProfilePoint& p : profile)
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float a = u * 2.0f * Mathf::PI;
      const float c = std::cos(a), sn = std::sin(a);
      const Vector3 position{p.r * c, p.y, p.r * sn};
      const Vector3 normal = Vector3{p.nr * c, p.ny, p.nr * sn}.normalized();
      b.AddVertex(position, normal, {1.0f - u, p.v});
      pos.push_back(position);
      nrm.push_back(normal);
    }
  const int stride = segments + 1;
  auto tri = [&](int i0, int i1, int i2) {
    const Vector3 face = Vector3::Cross(pos[i1] - pos[i0], pos[i2] - pos[i0]);
    if (face.sqrMagnitude() < 1e-12f) return;
    if (Vector3::Dot(face, nrm[i0] + nrm[i1] + nrm[i2]) < 0) std::swap(i1, i2);
    b.AddTriangle(base + i0, base + i1, base + i2);
  };
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      const int a = r * stride + s, bb = a + 1, c = a + stride, d = c + 1;
      tri(a, bb, d);
      tri(a, d, c);
    }
}

// A flat disc at height y facing up (or down), as its own vertices.
void Disc(MeshBuilder& b, float radius, float y, bool up, int segments) {
  const Vector3 n = up ? Vector3::up : Vector3::down;
  const uint32_t centre = b.AddVertex({0, y, 0}, n, {0.5f, 0.5f});
  std::vector<uint32_t> rim;
  for (int s = 0; s < segments; ++s) {
    const float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Mathf::PI;
    const float c = std::cos(a), sn = std::sin(a);
    rim.push_back(
        b.AddVertex({radius * c, y, radius * sn}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * sn}));
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t p = rim[static_cast<size_t>(s)],
                   q = rim[static_cast<size_t>((s + 1) % segments)];
    // Angles grow from +x towards +z, which is anticlockwise seen from above.
    if (up)
      b.AddTriangle(centre, q, p);
    else
      b.AddTriangle(centre, p, q);
  }
}

// A flat convex polygon with its own vertices, wound to face outward.
void Face(MeshBuilder& b, std::vector<Vector3> corners, Vector3 outward) {
  const Vector3 n = outward.normalized();
  if (Vector3::Dot(Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]), n) < 0)
    std::reverse(corners.begin(), corners.end());
  // Planar uv from two axes across the face.
  const Vector3 up = std::fabs(n.y) > 0.9f ? Vector3::forward : Vector3::up;
  const Vector3 side = Vector3::Cross(n, up);
  std::vector<uint32_t> ids;
  for (const Vector3& c : corners)
    ids.push_back(b.AddVertex(c, n, {Vector3::Dot(c, side) + 0.5f, Vector3::Dot(c, up) + 0.5f}));
  for (size_t i = 1; i + 1 < ids.size(); ++i) b.AddTriangle(ids[0], ids[i], ids[i + 1]);
}

}  // namespace

namespace Primitives {

namespace {

// A shape with `sides` segments around its round parts; rings follow from the sides.
std::shared_ptr<Mesh> Make(PrimitiveType type, int sides) {
  switch (type) {
    case PrimitiveType::Sphere:
      return Sphere(sides, sides * 2 / 3);
    case PrimitiveType::Capsule:
      return Capsule(sides, sides / 3);
    case PrimitiveType::Cylinder:
      return Cylinder(sides);
    case PrimitiveType::Cone:
      return Cone(sides);
    case PrimitiveType::Cube:
      return Box();
    case PrimitiveType::Plane:
      return Plane();
    case PrimitiveType::Quad:
      return Quad();
    case PrimitiveType::Wedge:
      return Wedge();
  }
  return Box();
}

bool IsRound(PrimitiveType type) {
  return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule ||
         type == PrimitiveType::Cylinder || type == PrimitiveType::Cone;
}

}  // namespace

std::shared_ptr<Mesh> Get(PrimitiveType type) {
  static std::array<std::shared_ptr<Mesh>, 8> cache;
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) slot = Make(type, 24);
  return slot;
}

std::shared_ptr<Mesh> GetPart(PrimitiveType type) {
  if (!IsRound(type)) return Get(type);
  static std::array<std::shared_ptr<Mesh>, 8> cache;
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) slot = Make(type, 16);
  return slot;
}

std::shared_ptr<Mesh> Box(Vector3 size) {
  MeshBuilder b;
  const Vector3 h = size * 0.5f;
  // Each face seen from outside: u to the viewer's right, v up, Cross(u, v) = -n.
  const Vector3 faces[6][2] = {{Vector3::right, Vector3::up},   {Vector3::left, Vector3::up},
                               {Vector3::up, Vector3::forward}, {Vector3::down, Vector3::back},
                               {Vector3::forward, Vector3::up}, {Vector3::back, Vector3::up}};
  for (const auto& f : faces) {
    const Vector3 n = f[0], v = f[1], u = Vector3::Cross(n, v);
    const Vector3 c = Vector3::Scale(n, h), du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
    b.AddQuad(c - du - dv, c - du + dv, c + du + dv, c + du - dv);
  }
  return b.Build("Cube");
}

std::shared_ptr<Mesh> Sphere(int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rings);
    const float phi = t * Mathf::PI;
    profile.push_back(
        {0.5f * std::sin(phi), 0.5f * std::cos(phi), std::sin(phi), std::cos(phi), 1.0f - t});
  }
  MeshBuilder b;
  Revolve(b, profile, segments);
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> Capsule(int segments, int ringsPerCap) {
  segments = std::max(segments, 3);
  ringsPerCap = std::max(ringsPerCap, 1);
  std::vector<ProfilePoint> profile;
  for (int cap = 0; cap < 2; ++cap)
    for (int i = 0; i <= ringsPerCap; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(ringsPerCap);
      const float phi = (static_cast<float>(cap) + t) * Mathf::PI * 0.5f;
      const float centre = cap == 0 ? 0.5f : -0.5f;
      const float y = centre + 0.5f * std::cos(phi);
      profile.push_back({0.5f * std::sin(phi), y, std::sin(phi), std::cos(phi), (y + 1.0f) * 0.5f});
    }
  MeshBuilder b;
  Revolve(b, profile, segments);
  return b.Build("Capsule");
}

std::shared_ptr<Mesh> Cylinder(int segments) {
  segments = std::max(segments, 3);
  MeshBuilder b;
  Revolve(b, {{0.5f, 1.0f, 1, 0, 1}, {0.5f, -1.0f, 1, 0, 0}}, segments);
  Disc(b, 0.5f, 1.0f, true, segments);
  Disc(b, 0.5f, -1.0f, false, segments);
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Cone(int segments) {
  segments = std::max(segments, 3);
  // Slant from the apex (0, 0.5) to the rim (0.5, -0.5); its normal is (1, 0.5) normalised.
  const float len = std::sqrt(1.25f);
  MeshBuilder b;
  Revolve(b, {{0.0f, 0.5f, 1 / len, 0.5f / len, 1}, {0.5f, -0.5f, 1 / len, 0.5f / len, 0}},
          segments);
  Disc(b, 0.5f, -0.5f, false, segments);
  return b.Build("Cone");
}

std::shared_ptr<Mesh> Wedge() {
  MeshBuilder b;
  const float h = 0.5f;
  const Vector3 bl{-h, -h, -h}, br{h, -h, -h}, fl{-h, -h, h}, fr{h, -h, h}, tl{-h, h, 0},
      tr{h, h, 0};
  Face(b, {bl, br, fr, fl}, Vector3::down);
  Face(b, {bl, tl, tr, br}, {0, 0.5f, -1});  // slope facing back
  Face(b, {fl, fr, tr, tl}, {0, 0.5f, 1});   // slope facing forward
  Face(b, {bl, fl, tl}, Vector3::left);
  Face(b, {br, tr, fr}, Vector3::right);
  return b.Build("Wedge");
}

std::shared_ptr<Mesh> Plane(float size, int cells) {
  cells = std::max(cells, 1);
  MeshBuilder b;
  const int n = cells + 1;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(cells);
      const float v = static_cast<float>(z) / static_cast<float>(cells);
      b.AddVertex({(u - 0.5f) * size, 0, (v - 0.5f) * size}, Vector3::up, {u, v});
    }
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      const auto i = static_cast<uint32_t>(z * n + x);
      const uint32_t right = i + 1, ahead = i + static_cast<uint32_t>(n), diag = ahead + 1;
      // Seen from above, +x then +z is clockwise.
      b.AddTriangle(i, ahead, diag);
      b.AddTriangle(i, diag, right);
    }
  return b.Build("Plane");
}

std::shared_ptr<Mesh> Quad() {
  MeshBuilder b;
  b.AddQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
  return b.Build("Quad");
}

}  // namespace Primitives
}  // namespace engine
