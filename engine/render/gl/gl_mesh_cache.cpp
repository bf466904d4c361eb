#include "engine/render/gl/gl_mesh_cache.h"

#include <cstddef>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl/gl_api.h"

namespace engine {
namespace {

struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};
static_assert(sizeof(Vertex) == 36);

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
  const auto& idx = m.triangles();
  e.valid = false;
  e.subMeshes = m.subMeshes();
  for (uint32_t i : idx)
    if (i >= pos.size()) {
      Log::Warning("render: mesh '" + m.name + "' has an index past its vertices; not drawn");
      return;
    }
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
  }
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ebo);
  }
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
