// Merging static scenery at scene load, and what each frame and camera draw of it.
#include "engine/render/static_batches.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/render/culling.h"

namespace engine {

size_t StaticBatches::partCount() const {
  size_t n = 0;
  for (const Batch& b : batches_) n += b.parts.size();
  return n;
}

// Hands every renderer that is still alive back to drawing on its own. Build starts with this and
// the destructor ends with it, so no renderer keeps staticBatched_ set for a batch that is gone.
void StaticBatches::Clear() {
  for (Batch& b : batches_)
    for (Part& p : b.parts)
      if (Renderer* r = p.renderer.get()) r->staticBatched_ = false;
  batches_.clear();
}

bool StaticBatches::Fits(const Renderer& r, const Mesh& mesh, std::shared_ptr<Texture>* texture) {
  const auto& slots = r.sharedMaterials();
  std::shared_ptr<Texture> found;
  bool any = false;
  for (int k = 0; k < mesh.subMeshCount(); ++k) {
    // An empty sub-mesh draws nothing, so it may lack a material without keeping the renderer out.
    if (mesh.subMeshes()[static_cast<size_t>(k)].indexCount == 0) continue;
    const Material* m = k < r.materialCount() ? slots[static_cast<size_t>(k)].get() : nullptr;
    if (!m || m->transparent) return false;
    if (m->mainTexture) {
      if (found && found != m->mainTexture) return false;
      found = m->mainTexture;
    }
    any = true;
  }
  // Written only once every slot has passed; after an early false the caller's pointer is
  // unchanged, and both callers then leave it unread.
  if (texture) *texture = found;
  return any;
}

void StaticBatches::Build(const std::vector<Renderer*>& renderers) {
  Clear();
  Renderer::staticWaiting_ = false;
  // A batch per texture, and one for the untextured: an untextured draw samples nothing.
  for (Renderer* r : renderers) {
    const GameObject* go = r->gameObject();
    if (!go->isStatic || !r->isActiveAndEnabled()) continue;
    // Set before the tests below, so a renderer that stays out for its level of detail or its
    // materials is still marked as looked at.
    r->staticSeen_ = true;
    if (r->lodGroup_ || r->materialCount() == 0) continue;
    std::shared_ptr<Mesh> mesh = r->drawnMesh();
    std::shared_ptr<Texture> texture;
    if (!mesh || mesh->vertexCount() == 0 || !Fits(*r, *mesh, &texture)) continue;
    // Textures are compared by pointer, so two equal images loaded separately make two batches. A
    // null texture finds the untextured batch.
    auto it = std::find_if(batches_.begin(), batches_.end(),
                           [&](const Batch& b) { return b.texture == texture; });
    if (it == batches_.end())
      it = batches_.insert(batches_.end(), Batch{nullptr, texture, {}, {}, 0});
    it->parts.push_back({Ref<Renderer>(r), mesh, mesh->version(), {}, {}, go->layer, false});
  }
  for (Batch& b : batches_) {
    for (Part& p : b.parts) {
      // The matrix is taken once, here. BeginFrame hands out this stored copy and the piece boxes
      // are made from it, so moving the object later does not move its merged scenery.
      p.world = p.renderer->transform()->localToWorldMatrix();
      p.bounds = Renderer::WorldBounds(p.mesh.get(), p.world);
      p.renderer->staticBatched_ = true;
    }
    Merge(b);
  }
}

// Joins the parts' streams into one mesh. The vertices stay in each part's own space, because its
// matrix is applied at draw time; the world copy serves only to give the pieces their boxes.
void StaticBatches::Merge(Batch& b) {
  std::vector<Vector3> vertices, normals, world;
  std::vector<Vector2> uv;
  std::vector<Color32> colors;
  std::vector<std::vector<uint32_t>> subMeshes;
  uint32_t start = 0;  // of the next sub-mesh's indices
  for (Part& p : b.parts) {
    const Mesh& m = *p.mesh;
    const auto base = static_cast<uint32_t>(vertices.size());
    // Every stream must grow by exactly n here, since one index reads all of them. After a first
    // part of 100 vertices, index 5 of the second becomes 105.
    const size_t n = m.vertices().size();
    // Streams a mesh lacks are drawn as a single mesh draws them: up, zero, white.
    vertices.insert(vertices.end(), m.vertices().begin(), m.vertices().end());
    for (const Vector3& v : m.vertices()) world.push_back(p.world.MultiplyPoint3x4(v));
    if (m.normals().size() == n)
      normals.insert(normals.end(), m.normals().begin(), m.normals().end());
    else
      normals.resize(normals.size() + n, Vector3::up);
    if (m.uv().size() == n)
      uv.insert(uv.end(), m.uv().begin(), m.uv().end());
    else
      uv.resize(uv.size() + n, Vector2{});
    if (m.colors().size() == n)
      colors.insert(colors.end(), m.colors().begin(), m.colors().end());
    else
      colors.resize(colors.size() + n, Color32{255, 255, 255, 255});
    p.firstPiece = static_cast<uint32_t>(b.pieces.size());
    for (int k = 0; k < m.subMeshCount(); ++k) {
      std::vector<uint32_t> idx = m.GetTriangles(k);
      for (uint32_t& i : idx) i += base;
      // Cut reorders idx in place and records positions counted from start, so it runs before
      // start moves on and before idx is moved away. Empty sub-meshes are kept too: Emit counts on
      // one merged sub-mesh for each of the part's own.
      SceneryPieces::Cut(world, idx, start, b.pieces);
      start += static_cast<uint32_t>(idx.size());
      subMeshes.push_back(std::move(idx));
    }
    p.pieceCount = static_cast<uint32_t>(b.pieces.size()) - p.firstPiece;
  }
  auto merged = Mesh::Create("Static scenery");
  merged->SetVertices(std::move(vertices));
  merged->SetNormals(std::move(normals));
  merged->SetUVs(std::move(uv));
  merged->SetColors(std::move(colors));
  merged->SetSubMeshCount(static_cast<int>(subMeshes.size()));
  for (size_t k = 0; k < subMeshes.size(); ++k)
    merged->SetTriangles(std::move(subMeshes[k]), static_cast<int>(k));
  b.mesh = std::move(merged);
}

void StaticBatches::BeginFrame(RenderFrame& frame) {
  for (Batch& b : batches_) {
    b.matrices = static_cast<uint32_t>(frame.matrices.size());
    for (Part& p : b.parts) {
      // Dropped parts still push their matrix. A slot names its part by index counted from
      // b.matrices, so leaving out part 1 of three would give part 2 the wrong matrix.
      frame.matrices.push_back(p.world);
      Renderer* r = p.renderer.get();
      if (p.dropped || !r) continue;
      // A new mesh or materials that no longer fit: drawn on its own from now on.
      const std::shared_ptr<Mesh> mesh = r->drawnMesh();
      std::shared_ptr<Texture> texture;
      // The order matters: p.mesh is never null, so a null drawn mesh already differs from it and
      // is not dereferenced by the tests that follow.
      if (mesh != p.mesh || mesh->version() != p.meshVersion || !Fits(*r, *mesh, &texture) ||
          texture != b.texture) {
        // Stays set until Build makes new batches, even if the old mesh or materials come back.
        p.dropped = true;
        r->staticBatched_ = false;
      }
    }
  }
}

// Writes one slot for each sub-mesh of each part, hidden ones included, so that slots and merged
// sub-meshes keep the same order. What is really drawn is decided by the ranges.
void StaticBatches::Emit(CameraFrame& view, const CameraCull& cull, uint64_t frameNumber) const {
  for (const Batch& b : batches_) {
    const auto first = static_cast<uint32_t>(view.slots.size());
    float nearest = -1;
    std::vector<DrawRange> ranges;
    for (size_t i = 0; i < b.parts.size(); ++i) {
      const Part& p = b.parts[i];
      Renderer* r = p.renderer.get();
      // The dropped and null tests come first; where seen is true, r can be used below without
      // another check.
      const bool seen = !p.dropped && r && r->isActiveAndEnabled() &&
                        view.camera->DrawsLayer(p.layer) && cull.Touches(p.bounds) &&
                        cull.WithinDistance(p.bounds, p.layer);
      const auto partSlots = static_cast<uint32_t>(view.slots.size());
      const int subMeshes = p.mesh->subMeshCount();
      for (int k = 0; k < subMeshes; ++k) {
        DrawSlot s;
        s.part = static_cast<uint32_t>(i);
        s.hidden = !seen;
        if (seen && k < r->materialCount())
          s.material = r->sharedMaterials()[static_cast<size_t>(k)];
        if (!s.material) s.hidden = true;  // an empty sub-mesh without a material
        view.slots.push_back(std::move(s));
      }
      if (!seen) continue;
      // Marked from the part's whole box, before its pieces are tested, so a part can count as
      // visible though none of its pieces is in view.
      r->visibleFrame_ = frameNumber;
      const float d = Vector3::Distance(cull.position(), p.bounds.center);
      if (nearest < 0 || d < nearest) nearest = d;
      // The slots added since first equal the sub-meshes before this part: after parts with 2 and
      // 3 sub-meshes the next one starts at sub-mesh 5.
      AddPieces(b, p, view.slots, partSlots, partSlots - first, cull, ranges);
    }
    if (ranges.empty()) {  // nothing of it in view
      // Takes back the slots of this batch, as no draw will refer to them.
      view.slots.resize(first);
      continue;
    }
    DrawBatch batch;
    batch.mesh = b.mesh;
    batch.texture = b.texture;
    batch.instances.push_back({b.matrices, first, nearest, nullptr});
    batch.ranges = std::move(ranges);
    view.opaque.push_back(std::move(batch));
  }
}

// The part's pieces in view, on slots that are shown; one range where
// they follow one another. The part's slots start at partSlots, its sub-meshes at subMesh.
void StaticBatches::AddPieces(const Batch& b, const Part& p, const std::vector<DrawSlot>& slots,
                              uint32_t partSlots, uint32_t subMesh, const CameraCull& cull,
                              std::vector<DrawRange>& ranges) {
  const std::vector<Mesh::SubMesh>& subMeshes = b.mesh->subMeshes();
  size_t k = 0;  // the part's sub-mesh the piece lies in
  for (uint32_t i = p.firstPiece; i < p.firstPiece + p.pieceCount; ++i) {
    const SceneryPiece& piece = b.pieces[i];
    // Pieces come in index order, so k only moves forward. With sub-meshes at 0 to 300, an empty
    // one at 300 and one at 300 to 450, a piece starting at 300 steps over the first two.
    while (subMesh + k + 1 < subMeshes.size() &&
           piece.start >= subMeshes[subMesh + k].indexStart + subMeshes[subMesh + k].indexCount)
      ++k;
    if (partSlots + k >= slots.size() || slots[partSlots + k].hidden) continue;
    if (!cull.Touches(piece.bounds)) continue;
    // A range of 0 to 300 and a piece of 60 indices at 300 become one range of 360. Ranges are
    // shared by the whole batch, so neighbouring parts join as well; a hidden or culled piece
    // breaks the run.
    if (!ranges.empty() && ranges.back().start + ranges.back().count == piece.start)
      ranges.back().count += piece.count;
    else
      ranges.push_back({piece.start, piece.count});
  }
}

}  // namespace engine
