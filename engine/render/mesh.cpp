// Mesh edits, bounds and smooth normals.
#include "engine/render/mesh.h"

#include <atomic>

#include "engine/core/log.h"

namespace engine {
namespace {
// Atomic, so meshes constructed on different threads still draw distinct ids; numbering starts at
// 1.
std::atomic<uint32_t> gNextMeshId{1};
}  // namespace

Mesh::Mesh() : id_(gNextMeshId++) {}
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(gNextMeshId++) {}

// version_ is left out on purpose of the list and starts at its default again; the fresh id_ keeps
// the copy apart from its source in caches.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      colors_(other.colors_),
      indices_(other.indices_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_),
      id_(gNextMeshId++) {}

Mesh& Mesh::operator=(const Mesh& other) {
  // Self-assignment returns before Touch(), so the version stays put when nothing changed.
  if (this == &other) return *this;
  name = other.name;
  vertices_ = other.vertices_;
  normals_ = other.normals_;
  uv_ = other.uv_;
  colors_ = other.colors_;
  indices_ = other.indices_;
  subMeshes_ = other.subMeshes_;
  bounds_ = other.bounds_;
  // id_ is kept: this is still the same mesh to a cache, and the higher version tells it that the
  // contents differ.
  Touch();
  return *this;
}

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  return std::make_shared<Mesh>(std::move(name));
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  // Bounds depend on positions alone, so the other stream setters skip this step.
  RecalculateBounds();
  Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Touch();
}

void Mesh::SetColors(std::vector<Color32> c) {
  colors_ = std::move(c);
  Touch();
}

void Mesh::SetColors(const std::vector<Color>& c) {
  colors_.clear();
  colors_.reserve(c.size());
  for (const Color& x : c) colors_.emplace_back(x);
  Touch();
}

void Mesh::SetSubMeshCount(int n) {
  if (n < 0) n = 0;
  if (n == subMeshCount()) return;
  if (n < subMeshCount()) {
    // Sub-meshes lie back to back in indices_, so the first one dropped starts where the kept ones
    // end. With counts 6, 3, 9 and n = 1, indices_ is cut to 6.
    const SubMesh& firstGone = subMeshes_[static_cast<size_t>(n)];
    indices_.resize(firstGone.indexStart);
  }
  // Read after the cut above, so new empty sub-meshes start at the current end and the ranges stay
  // contiguous.
  const auto end = static_cast<uint32_t>(indices_.size());
  subMeshes_.resize(static_cast<size_t>(n), SubMesh{end, 0});
  Touch();
}

bool Mesh::SetTriangles(std::vector<uint32_t> triangles, int subMesh) {
  if (subMesh < 0) return false;
  if (triangles.size() % 3 != 0) {
    Log::Warning("mesh '" + name + "': triangle list length " + std::to_string(triangles.size()) +
                 " is not a multiple of 3");
    return false;
  }
  // The checks run before anything is modified, so a refused list leaves the mesh as it was.
  // Positions have to be set first: with no vertices, any index is refused.
  const auto n = static_cast<uint32_t>(vertices_.size());
  for (uint32_t i : triangles)
    if (i >= n) {
      Log::Warning("mesh '" + name + "': index " + std::to_string(i) + " past " +
                   std::to_string(n) + " vertices");
      return false;
    }
  if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
  SubMesh& s = subMeshes_[static_cast<size_t>(subMesh)];
  const auto at = indices_.begin() + s.indexStart;
  indices_.erase(at, at + s.indexCount);
  // begin() is taken afresh because the erase invalidated at.
  indices_.insert(indices_.begin() + s.indexStart, triangles.begin(), triangles.end());
  const auto newCount = static_cast<uint32_t>(triangles.size());
  // Signed, since a shorter list moves later sub-meshes down: replacing 6 indices with 3 gives -3,
  // and a following start of 6 becomes 3.
  const int64_t shift = static_cast<int64_t>(newCount) - static_cast<int64_t>(s.indexCount);
  s.indexCount = newCount;
  for (size_t k = static_cast<size_t>(subMesh) + 1; k < subMeshes_.size(); ++k)
    subMeshes_[k].indexStart = static_cast<uint32_t>(subMeshes_[k].indexStart + shift);
  Touch();
  return true;
}

std::vector<uint32_t> Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) return {};
  const SubMesh& s = subMeshes_[static_cast<size_t>(subMesh)];
  return {indices_.begin() + s.indexStart, indices_.begin() + s.indexStart + s.indexCount};
}

// Leaves version_ alone; SetVertices bumps it right after calling this.
void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Seeded from the first vertex rather than zero, so the box doesn't stretch to the origin for a
  // mesh lying away from it.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  // Runs over the indices of all sub-meshes, so a vertex shared across a sub-mesh border is
  // smoothed across it. Vertices that merely coincide in position aren't merged and keep a hard
  // edge.
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    // Cross product length is twice the area, so large faces weigh more.
    const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (Vector3& v : n) v = v.normalized();
  normals_ = std::move(n);
  Touch();
}

// The name and id_ survive, so a cache sees an edited mesh, not a new one.
void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  indices_.clear();
  subMeshes_.clear();
  bounds_ = Bounds();
  Touch();
}

}  // namespace engine
