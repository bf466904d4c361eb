/*
 * Turns a mesh's separate streams into one interleaved vertex buffer, an index buffer and a vertex
 * array, held per mesh id. Get compares the held copy with the mesh and calls Upload when they
 * differ. Upload checks the indices, fills in absent streams, lets AssignSlots split shared
 * vertices, then hands the result to GL. Sweep and Clear delete the GL objects through Free before
 * dropping the entries that name them.
 */
#include "engine/render/gl/gl_mesh_cache.h"

#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl/gl_api.h"

namespace engine {
namespace {

struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
  uint16_t slot;  // the sub-mesh, whose material the vertex takes
  uint16_t pad;
};
// 12 + 12 + 8 + 4 + 2 + 2 bytes: pad spells out what alignment would add, and this size is the
// stride given to GL.
static_assert(sizeof(Vertex) == 40);

constexpr uint16_t kNoSlot = 0xffff;

// Every vertex once per sub-mesh that uses it: the slot is the vertex's to tell.
void AssignSlots(const Mesh& m, std::vector<Vertex>& vs, std::vector<uint32_t>& idx) {
  for (Vertex& v : vs) v.slot = kNoSlot;
  std::unordered_map<uint64_t, uint32_t> copies;  // (vertex, slot) -> its copy
  for (size_t k = 0; k < m.subMeshes().size(); ++k) {
    const Mesh::SubMesh& sm = m.subMeshes()[k];
    const auto slot = static_cast<uint16_t>(k);
    for (uint32_t i = sm.indexStart; i < sm.indexStart + sm.indexCount; ++i) {
      const uint32_t v = idx[i];
      // The first sub-mesh to reach a vertex keeps the original; later ones get a copy. With 10
      // vertices, if sub-meshes 0 and 2 both use vertex 7, sub-mesh 0 keeps 7, and sub-mesh 2's
      // indices are rewritten to a copy at 10, reused each time it meets 7 again.
      if (vs[v].slot == kNoSlot) vs[v].slot = slot;
      if (vs[v].slot == slot) continue;
      const uint64_t key = (static_cast<uint64_t>(v) << 16) | slot;
      auto [it, fresh] = copies.try_emplace(key, static_cast<uint32_t>(vs.size()));
      if (fresh) {
        Vertex copy = vs[v];
        copy.slot = slot;
        vs.push_back(copy);
      }
      idx[i] = it->second;
    }
  }
  // The whole index list can be drawn at once, including indices outside every sub-mesh, so
  // unclaimed vertices need a real slot too.
  for (Vertex& v : vs)
    if (v.slot == kNoSlot) v.slot = 0;
}

void Free(GlMeshCache::Entry& e) {
  if (e.vao) glDeleteVertexArrays(1, &e.vao);
  if (e.vbo) glDeleteBuffers(1, &e.vbo);
  if (e.ebo) glDeleteBuffers(1, &e.ebo);
  e.vao = e.vbo = e.ebo = 0;
}

}  // namespace

const GlMeshCache::Entry* GlMeshCache::Get(const std::shared_ptr<const Mesh>& m) {
  if (!m) return nullptr;
  auto it = entries_.find(m->id());
  if (it == entries_.end()) it = entries_.emplace(m->id(), Entry{}).first;
  Entry& e = it->second;
  // A new entry's source is empty, so its first Get uploads. Source and version are recorded
  // before Upload, so an unusable mesh is not tried and logged again until its version moves.
  if (e.source.lock() != m || e.version != m->version()) {
    e.source = m;
    e.version = m->version();
    Upload(*m, e);
  }
  return e.valid ? &e : nullptr;
}

void GlMeshCache::Upload(const Mesh& m, Entry& e) {
  ++uploads_;
  const auto& pos = m.vertices();
  std::vector<uint32_t> idx = m.triangles();
  e.valid = false;
  e.subMeshes = m.subMeshes();
  e.indexCount = static_cast<uint32_t>(idx.size());
  // Must come before AssignSlots, which uses these indices to address the vertices. Returning here
  // leaves valid false, while any earlier GL objects stay in the entry for reuse or Free.
  for (uint32_t i : idx)
    if (i >= pos.size()) {
      Log::Warning("render: mesh '" + m.name + "' has an index past its vertices; not drawn");
      return;
    }
  // A stream whose length differs from the positions counts as absent: normals become up and
  // colours white.
  const bool hasNormals = m.normals().size() == pos.size();
  const bool hasUv = m.uv().size() == pos.size();
  const bool hasColors = m.colors().size() == pos.size();
  std::vector<Vertex> vs(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) {
    Vertex& v = vs[i];
    const Vector3 n = hasNormals ? m.normals()[i] : Vector3::up;
    const Vector2 uv = hasUv ? m.uv()[i] : Vector2{};
    const Color32 c = hasColors ? m.colors()[i] : Color32{255, 255, 255, 255};
    v.position[0] = pos[i].x, v.position[1] = pos[i].y, v.position[2] = pos[i].z;
    v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
    v.uv[0] = uv.x, v.uv[1] = uv.y;
    v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
    v.pad = 0;
  }
  AssignSlots(m, vs, idx);
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ebo);
  }
  // The vertex array is bound first because it records the index buffer binding and the attribute
  // pointers that follow.
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vs.size() * sizeof(Vertex)), vs.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
               idx.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(4);
  // The integer form keeps the slot a whole number in the shader; the colour above is normalised
  // instead, 255 becoming 1.0.
  glVertexAttribIPointer(4, 1, GL_UNSIGNED_SHORT, stride,
                         reinterpret_cast<void*>(offsetof(Vertex, slot)));
  glBindVertexArray(0);
  e.valid = true;
}

void GlMeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlMeshCache::Clear() {
  for (auto& [id, e] : entries_) Free(e);
  entries_.clear();
}

}  // namespace engine
