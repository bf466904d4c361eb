// Cell placement along a straight path and the cell's shown state.
#include "kits/ui_extensions/scroll_list_cell.h"

#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/mathf.h"

namespace kits {

// DataIndex, boundKey_, lastPosition_ and visible_ keep their defaults, so the copy of a bound
// cell is not mistaken for one already showing that entry.
ScrollListCellBase::ScrollListCellBase(const ScrollListCellBase& other)
    : engine::Component(other),
      placeTarget(other.placeTarget),
      pathStart(other.pathStart),
      pathEnd(other.pathEnd),
      edgeScale(other.edgeScale) {}

void ScrollListCellBase::Place(float position) {
  lastPosition_ = position;
  engine::RectTransform* rt = placeTarget.get();
  if (!rt) rt = dynamic_cast<engine::RectTransform*>(transform());
  if (!rt) return;
  rt->SetAnchoredPosition(engine::Vector2::LerpUnclamped(pathStart, pathEnd, position));
  // At 1 the scale is never written, so a scale set elsewhere survives.
  if (edgeScale != 1) {
    // 1 at the centre, 0 at and beyond both ends. At position 0.25 middle is 0.5, so an edgeScale
    // of 0.6 gives a scale of 0.8.
    const float middle = 1.0f - engine::Mathf::Min(std::fabs(position * 2.0f - 1.0f), 1.0f);
    const float s = engine::Mathf::LerpUnclamped(edgeScale, 1.0f, middle);
    rt->SetLocalScale(engine::Vector3(s, s, 1));
  }
}

void ScrollListCellBase::SetVisible(bool on) {
  // Checked apart from visible_, so an object switched on or off from outside is put right without
  // a second OnVisibilityChange.
  if (gameObject()->activeSelf() != on) gameObject()->SetActive(on);
  if (visible_ == on) return;
  visible_ = on;
  OnVisibilityChange(on);
}

void ScrollListCellBase::Reflect(engine::Reflector<ScrollListCellBase>& r) {
  r.Field("DataIndex", &ScrollListCellBase::DataIndex)
      .Field("placeTarget", &ScrollListCellBase::placeTarget)
      .Field("edgeScale", &ScrollListCellBase::edgeScale)
      .Computed("visible",
                [](const ScrollListCellBase& c) { return engine::Value::Bool(c.visible()); });
}

OUTPOST_REGISTER(ScrollListCellBase);

}  // namespace kits
