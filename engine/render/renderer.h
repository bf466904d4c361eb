// Renderer: the part of an object that gets drawn: its material slots (slot i paints
// sub-mesh i), whether it casts shadows, and its world bounds. Shared materials are the
// assets as handed in; materials() swaps each slot for a copy of this renderer's own the
// first time it is asked, so colour changes stay on this object. Enabled renderers in the
// active hierarchy are listed for the render system, which draws renderers of one mesh
// together (instanced), merges those of static objects at scene load, and leaves out what no
// camera sees (outside the view, past a layer's cull distance, another level of detail than
// the one its LODGroup draws). MeshRenderer draws a MeshFilter's mesh.
// Leans on component.h, material.h and mesh.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/matrix4x4.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class LODGroup;
class MeshFilter;

class Renderer : public Component {
  OUTPOST_COMPONENT(Renderer, Component)

 public:
  using MaterialList = std::vector<std::shared_ptr<Material>>;

  Renderer() = default;
  Renderer(const Renderer& other);  // shares the other's materials, owns none of them
  ~Renderer() override;

  // [SECTION] Material slots
  const MaterialList& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(MaterialList m) { materials_ = std::move(m); }
  std::shared_ptr<Material> sharedMaterial() const;     // slot 0, or null
  void SetSharedMaterial(std::shared_ptr<Material> m);  // slot 0 (added when there is none)
  // This renderer's own copies, made on first request; assign with SetMaterials.
  const MaterialList& materials();
  void SetMaterials(MaterialList m) { SetSharedMaterials(std::move(m)); }
  std::shared_ptr<Material> material();  // own copy of slot 0, or null
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
  // Replaces one slot, growing the list with empty slots when needed.
  void SetMaterial(int slot, std::shared_ptr<Material> m);
  int materialCount() const { return static_cast<int>(materials_.size()); }

  bool castShadows = true;
  bool receiveShadows = true;

  // [SECTION] Geometry
  // The mesh drawn (null: nothing to draw).
  virtual std::shared_ptr<Mesh> drawnMesh() const { return nullptr; }
  // World-space box around the drawn mesh (empty at the object's position without one).
  Bounds bounds() const;
  // The box around a mesh's local bounds moved by localToWorld (mesh may be null).
  static Bounds WorldBounds(const Mesh* mesh, const Matrix4x4& localToWorld);
  // Whether any camera drew it in the last collected frame.
  bool isVisible() const;
  // The level of detail it belongs to (-1: none), and whether it is drawn merged with other
  // static scenery since the scene loaded.
  int lodLevel() const { return lodLevel_; }
  bool isStaticBatched() const { return staticBatched_; }

  // Renderers enabled in the active hierarchy, in no particular order.
  static const std::vector<Renderer*>& Enabled();

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<Renderer>& r);

 private:
  friend class RenderSystem;
  friend class LODGroup;
  friend class StaticBatches;
  void Unlist();
  MaterialList materials_;
  std::vector<std::weak_ptr<Material>> owned_;  // copies this renderer made for itself
  int listIndex_ = -1;
  uint64_t visibleFrame_ = 0;
  LODGroup* lodGroup_ = nullptr;  // set and cleared by the group
  int lodLevel_ = -1;
  bool staticBatched_ = false;
  bool staticSeen_ = false;  // the static batches looked at it (merged or not)
  // A static renderer the batches never looked at was switched on (scenery shown after load).
  static inline bool staticWaiting_ = false;
  static inline uint64_t collectedFrame_ = 0;  // advanced by the render system
};

class MeshFilter : public Component {
  OUTPOST_COMPONENT(MeshFilter, Component)

 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> m) : sharedMesh(std::move(m)) {}
  MeshFilter(const MeshFilter& other) : Component(other), sharedMesh(other.sharedMesh) {}

  // The asset as handed in, possibly shared with other objects.
  std::shared_ptr<Mesh> sharedMesh;
  // This object's own copy, made on first request, for editing without touching others.
  std::shared_ptr<Mesh> mesh();
  void SetMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }

 private:
  std::weak_ptr<Mesh> owned_;
};

class MeshRenderer : public Renderer {
  OUTPOST_COMPONENT(MeshRenderer, Renderer)

 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other) : Renderer(other) {}

  std::shared_ptr<Mesh> drawnMesh() const override;
};

}  // namespace engine
