#include "engine/render/scenery_pieces.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::SceneryPieces {
namespace {

// Normals fall into the cells of a cube's faces, split by split on each (up to kMostSplit):
// finer groups turn away more often, but make more ranges to draw.
constexpr int kMostSplit = 3;
constexpr size_t kGroups = 6 * kMostSplit * kMostSplit;
constexpr size_t kRest = kGroups;  // slivers and groups too small to be worth a range
// Groups smaller than this join the rest: a range to draw costs more than it saves.
constexpr size_t kLeastGroup = 12;
// About this many triangles a group, for the split a sub-mesh gets.
constexpr size_t kGroupSize = 40;

size_t GroupOf(Vector3 n, int split) {
  if (n == Vector3{}) return kRest;
  const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  int face = 0;
  float u = 0, v = 0, major = 0;
  if (ax >= ay && ax >= az) {
    face = n.x > 0 ? 0 : 1, u = n.y, v = n.z, major = ax;
  } else if (ay >= az) {
    face = n.y > 0 ? 2 : 3, u = n.x, v = n.z, major = ay;
  } else {
    face = n.z > 0 ? 4 : 5, u = n.x, v = n.y, major = az;
  }
  const auto cell = [split](float w) {
    return std::clamp(static_cast<int>((w + 1) * 0.5f * static_cast<float>(split)), 0, split - 1);
  };
  return static_cast<size_t>((face * split + cell(u / major)) * split + cell(v / major));
}

// Triangle t's corner k.
struct Triangles {
  const std::vector<Vector3>& world;
  const std::vector<uint32_t>& indices;
  Vector3 At(size_t t, int k) const { return world[indices[t * 3 + static_cast<size_t>(k)]]; }
};

// The unit normal of a triangle, or zero for a sliver (its normal is mostly rounding).
Vector3 NormalOf(const Triangles& tris, size_t t) {
  const Vector3 a = tris.At(t, 0), ab = tris.At(t, 1) - a, ac = tris.At(t, 2) - a;
  const Vector3 n = Vector3::Cross(ab, ac);
  const float edge = std::max({ab.sqrMagnitude(), ac.sqrMagnitude(), (ac - ab).sqrMagnitude()});
  const float m = n.magnitude();
  return m > 1e-3f * edge ? n / m : Vector3{};
}

SceneryPiece Piece(const Triangles& tris, const std::vector<Vector3>& normals, size_t from,
                   size_t to, uint32_t start, bool cone) {
  SceneryPiece p;
  p.start = start + static_cast<uint32_t>(from * 3);
  p.count = static_cast<uint32_t>((to - from) * 3);
  p.bounds = Bounds(tris.At(from, 0), Vector3{});
  for (size_t t = from; t < to; ++t)
    for (int k = 0; k < 3; ++k) p.bounds.Encapsulate(tris.At(t, k));
  if (!cone) return p;
  Vector3 sum;
  for (size_t t = from; t < to; ++t) sum += normals[t];
  p.axis = sum.normalized();
  float least = 1;
  for (size_t t = from; t < to; ++t) least = std::min(least, Vector3::Dot(normals[t], p.axis));
  if (p.axis != Vector3{} && least > 0.05f) {
    p.cosHalf = least;
    p.sinHalf = std::sqrt(std::max(0.0f, 1 - least * least));
  }
  return p;
}

}  // namespace

void Cut(const std::vector<Vector3>& world, std::vector<uint32_t>& indices, uint32_t start,
         std::vector<SceneryPiece>& out) {
  const size_t triangles = indices.size() / 3;
  if (triangles == 0) return;
  const Triangles tris{world, indices};
  Bounds all(world[indices[0]], Vector3{});
  for (uint32_t i : indices) all.Encapsulate(world[i]);
  const Vector3 size = all.size();
  // Cells by where each triangle's centre falls (one cell for a part of no great size).
  std::vector<size_t> cellOf(triangles, 0);
  if (std::max({size.x, size.y, size.z}) > 1.5f * kCell) {
    const Vector3 lo = all.min();
    const auto across = [](float extent) { return static_cast<size_t>(extent / kCell) + 1; };
    const auto at = [](float w) { return static_cast<size_t>(std::max(0.0f, w / kCell)); };
    const size_t nx = across(size.x), ny = across(size.y);
    for (size_t t = 0; t < triangles; ++t) {
      const Vector3 c = (tris.At(t, 0) + tris.At(t, 1) + tris.At(t, 2)) / 3.0f - lo;
      cellOf[t] = (at(c.z) * ny + at(c.y)) * nx + at(c.x);
    }
  }
  // Then by which way they face.
  int split = 1;
  while (split < kMostSplit &&
         triangles >= kGroupSize * 6 * static_cast<size_t>((split + 1) * (split + 1)))
    ++split;
  std::vector<Vector3> normals(triangles);
  std::vector<size_t> key(triangles);
  for (size_t t = 0; t < triangles; ++t) {
    normals[t] = NormalOf(tris, t);
    key[t] = cellOf[t] * (kGroups + 1) + GroupOf(normals[t], split);
  }
  std::vector<size_t> count;
  for (size_t k : key) {
    if (k >= count.size()) count.resize(k + 1, 0);
    ++count[k];
  }
  for (size_t& k : key)
    if (count[k] < kLeastGroup) k = k - k % (kGroups + 1) + kRest;
  // A stable order: triangles of one piece keep the order they had, so coplanar ones (which
  // face one way) overlap as before.
  std::vector<size_t> order(triangles);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key[a] < key[b]; });
  std::vector<uint32_t> sorted;
  sorted.reserve(indices.size());
  std::vector<Vector3> sortedNormals(triangles);
  std::vector<size_t> sortedKey(triangles);
  for (size_t i = 0; i < triangles; ++i) {
    const size_t t = order[i];
    sorted.insert(sorted.end(), indices.begin() + static_cast<std::ptrdiff_t>(t * 3),
                  indices.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
    sortedNormals[i] = normals[t];
    sortedKey[i] = key[t];
  }
  indices = std::move(sorted);
  for (size_t from = 0; from < triangles;) {
    size_t to = from + 1;
    while (to < triangles && sortedKey[to] == sortedKey[from]) ++to;
    out.push_back(
        Piece(tris, sortedNormals, from, to, start, sortedKey[from] % (kGroups + 1) != kRest));
    from = to;
  }
}

}  // namespace engine::SceneryPieces
