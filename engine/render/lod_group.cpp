// Levels of detail: membership of renderers, the level a camera picks, what was drawn.
#include "engine/render/lod_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/render/culling.h"

namespace engine {

OUTPOST_REGISTER(LODGroup);

// The drawn state starts afresh and nothing is bound here, as the copied references are the
// source's until RemapReferences has run.
LODGroup::LODGroup(const LODGroup& other)
    : Component(other),
      size(other.size),
      localReferencePoint(other.localReferencePoint),
      lods_(other.lods_) {}

// Renderers hold a plain pointer to their group, so it must be cleared before the group goes.
LODGroup::~LODGroup() { Unbind(); }

void LODGroup::Reflect(Reflector<LODGroup>& r) {
  r.Field("size", &LODGroup::size);
  r.Computed("lodCount", [](const LODGroup& g) { return Value::Int(g.lodCount()); });
  r.Computed("currentLOD", [](const LODGroup& g) { return Value::Int(g.currentLOD()); });
}

void LODGroup::SetLODs(std::vector<LOD> lods) {
  // Must come before lods_ is replaced, while the old renderers can still be reached.
  Unbind();
  lods_ = std::move(lods);
  RecalculateBounds();
  if (isActiveAndEnabled()) Bind();
}

void LODGroup::RecalculateBounds() {
  bool any = false;
  Bounds box;
  const Transform* t = transform();
  for (const LOD& lod : lods_)
    for (const Ref<Renderer>& r : lod.renderers) {
      if (!r) continue;
      const Bounds b = r->bounds();
      // The world box's corners in the group's space.
      for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: 5 gives +x, -y, +z.
        const Vector3 c =
            b.center + Vector3::Scale(b.extents, {i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f,
                                                  i & 4 ? 1.0f : -1.0f});
        const Vector3 local = t ? t->InverseTransformPoint(c) : c;
        if (!any) box = Bounds(local, Vector3::zero);
        box.Encapsulate(local);
        any = true;
      }
    }
  // With no renderer to measure, the size and reference point stay as they were.
  if (!any) return;
  localReferencePoint = box.center;
  const Vector3 s = box.size();
  size = std::max({s.x, s.y, s.z});
}

int LODGroup::LevelFor(const CameraCull& cull) const {
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  // The largest axis scale counts, and fabs lets mirrored objects measure the same.
  const float worldSize =
      size * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  const float share = cull.ScreenHeight(t->TransformPoint(localReferencePoint), worldSize);
  // The first threshold met wins, so shares must fall from level to level: with 0.6, 0.3 and 0.1,
  // a share of 0.4 picks level 1 and 0.05 gives -1.
  for (int i = 0; i < lodCount(); ++i)
    if (share >= lods_[static_cast<size_t>(i)].screenRelativeTransitionHeight) return i;
  return -1;
}

void LODGroup::MarkDrawn(int level, uint64_t frame) {
  // Within a frame the lowest level is kept, so cameras drawing 2 and then 1 leave 1; a new frame
  // starts over.
  if (drawnFrame_ != frame || level < drawnLevel_) drawnLevel_ = level;
  drawnFrame_ = frame;
}

int LODGroup::currentLOD() const {
  // Frame 0 means never drawn, and a level from an older frame is not reported.
  return drawnFrame_ != 0 && drawnFrame_ == Renderer::collectedFrame_ ? drawnLevel_ : -1;
}

void LODGroup::OnEnable() { Bind(); }
void LODGroup::OnDisable() { Unbind(); }

void LODGroup::RemapReferences(const RefRemap& map) {
  for (LOD& lod : lods_) RemapRefs(lod.renderers, map);
}

void LODGroup::Bind() {
  for (size_t i = 0; i < lods_.size(); ++i)
    for (const Ref<Renderer>& r : lods_[i].renderers)
      if (Renderer* x = r.get()) {
        // A renderer named in several levels ends up with the last one.
        x->lodGroup_ = this;
        x->lodLevel_ = static_cast<int>(i);
      }
}

// Clears only renderers that still point here, leaving alone those another group has bound since.
void LODGroup::Unbind() {
  for (const LOD& lod : lods_)
    for (const Ref<Renderer>& r : lod.renderers)
      if (Renderer* x = r.get(); x && x->lodGroup_ == this) {
        x->lodGroup_ = nullptr;
        x->lodLevel_ = -1;
      }
}

}  // namespace engine
