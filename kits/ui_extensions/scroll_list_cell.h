// Cells of a recycling scroll list. ScrollListCellBase is what the list moves and re-binds: the
// entry index it shows (DataIndex), its place along the list (UpdatePosition, 0 at the path's
// start, 1 at its end, the current entry at the list's cellOffset) and whether it is shown.
// By default a cell places itself on a straight path between two anchored positions, scaled
// down towards the ends if asked; a cell that animates itself overrides UpdatePosition.
// ScrollListCell<TData, TContext> adds the typed entry (UpdateContent) and the list's shared
// context. A game cell derives from it and declares itself with
//   OUTPOST_COMPONENT(MyCell, CellBase)
// Leans on engine/ui's RectTransform.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/ui/rect_transform.h"

namespace kits {

class ScrollListBase;

class ScrollListCellBase : public engine::Component {
  OUTPOST_COMPONENT(ScrollListCellBase, engine::Component)

 public:
  ScrollListCellBase() = default;
  // A copy shows nothing yet: it keeps the settings, not the binding.
  ScrollListCellBase(const ScrollListCellBase& other);

  // The index of the entry this cell shows; set by the list before UpdateContent.
  int DataIndex = -1;

  // [SECTION] Default placement (copied from the template to every cell)
  engine::Ref<engine::RectTransform> placeTarget;  // what moves; empty: this object's rect
  engine::Vector2 pathStart{0, 300};               // anchored position at list position 0
  engine::Vector2 pathEnd{0, -300};                // anchored position at list position 1
  float edgeScale = 1;                             // scale at both ends, 1 in the middle

  // Places the cell at list position p (0..1). The default moves placeTarget along the path.
  virtual void UpdatePosition(float position) { Place(position); }
  // Told after the list showed or hid the cell.
  virtual void OnVisibilityChange(bool /*visible*/) {}

  // The straight-path placement, for overrides that add to it.
  void Place(float position);
  float lastPosition() const { return lastPosition_; }
  bool visible() const { return visible_; }

  static void Reflect(engine::Reflector<ScrollListCellBase>& r);

 private:
  friend class ScrollListBase;
  // Shows or hides the cell (its object's activity) and tells OnVisibilityChange.
  void SetVisible(bool on);

  static constexpr long long kUnbound = -(1LL << 62);
  long long boundKey_ = kUnbound;  // the unwrapped list index bound last (loops wrap DataIndex)
  float lastPosition_ = 0;
  bool visible_ = false;
};

template <class TData, class TContext>
class ScrollListCell : public ScrollListCellBase {
 public:
  using CellBase = ScrollListCell;
  using Data = TData;
  using Context = TContext;

  // Shared by the list and all its cells; empty until the list hands it over.
  std::shared_ptr<TContext> context;

  virtual void SetContext(std::shared_ptr<TContext> c) { context = std::move(c); }
  // Shows entry (the list's entry DataIndex).
  virtual void UpdateContent(const TData& entry) = 0;
};

}  // namespace kits
