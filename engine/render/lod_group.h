// LODGroup: levels of detail for one model. Each level names its renderers and the smallest
// share of the view's height the model may take and still be drawn at that level (the most
// detailed first, shares falling); below the last level's share the model is not drawn at all.
// The model's size is its tallest extent, measured round a reference point, both in the
// group's own space. Every camera picks one level per frame and draws only its renderers;
// renderers of a group drawn by no camera count as out of view. currentLOD() is the most
// detailed level drawn in the last collected frame, -1 when none: work that only shows on
// screen (animation) asks it. Leans on component.h, renderer.h and culling.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

class CameraCull;

struct LOD {
  float screenRelativeTransitionHeight = 0;  // 0..1 of the view's height
  std::vector<Ref<Renderer>> renderers;
};

class LODGroup : public Component {
  OUTPOST_COMPONENT(LODGroup, Component)

 public:
  LODGroup() = default;
  LODGroup(const LODGroup& other);  // the levels; a copy's renderers are remapped into it
  ~LODGroup() override;

  float size = 1;  // metres, in the group's space
  Vector3 localReferencePoint = Vector3::zero;

  // Replaces the levels; size and reference point are measured from their renderers.
  void SetLODs(std::vector<LOD> lods);
  const std::vector<LOD>& GetLODs() const { return lods_; }
  int lodCount() const { return static_cast<int>(lods_.size()); }
  // Size and reference point from the renderers' bounds as they stand now.
  void RecalculateBounds();
  // The level a camera draws this frame (-1: too small to draw).
  int LevelFor(const CameraCull& cull) const;
  // The most detailed level any camera drew in the last collected frame (-1: none).
  int currentLOD() const;

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const RefRemap& map) override;
  static void Reflect(Reflector<LODGroup>& r);

 private:
  friend class RenderSystem;
  void Bind();    // tells the renderers which level they belong to
  void Unbind();  // and that they belong to none
  void MarkDrawn(int level, uint64_t frame);

  std::vector<LOD> lods_;
  uint64_t drawnFrame_ = 0;
  int drawnLevel_ = -1;
  uint64_t levelStamp_ = 0;  // the camera of the frame the level below was picked for
  int level_ = -1;
};

}  // namespace engine
