// RectTransform: the transform of a UI element, a rectangle placed by anchors in its parent's
// rectangle. The local position stays the one truth: anchoredPosition is the local position
// less the anchor reference point (the anchors' point chosen by the pivot) in the parent's
// rect. When a parent's rect changes size, children keep their anchoredPosition (their local
// position follows the moved reference); code that writes the position directly (a drag)
// keeps what it wrote. A new element starts on its anchors (anchoredPosition 0) unless a local
// position was written before it first laid out; a template copy keeps its anchoredPosition
// under its new parent; SetParent keeps the world position. World coordinates of a UI tree
// under a screen canvas are screen pixels, origin bottom left, y up. Leans on engine/core's
// Transform.
#pragma once

#include <array>

#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class RectTransform : public Transform {
  OUTPOST_COMPONENT(RectTransform, Transform)

 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() = default;
  // A copy (a template copy) keeps its anchoredPosition under its new parent.
  RectTransform(const RectTransform& other);

  // [SECTION] Anchoring; changing anchors or pivot keeps anchoredPosition and sizeDelta.
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 a);
  void SetAnchorMax(Vector2 a);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 p);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 s);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // [SECTION] Geometry
  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  void GetWorldCorners(std::array<Vector3, 4>& out) const { out = GetWorldCorners(); }
  // A screen point in this rect's local space, and whether it lies inside (edges included).
  Vector2 ScreenToLocal(Vector2 screenPoint) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // The parent's RectTransform, if the parent has one.
  RectTransform* parentRect() const;

  // [SECTION] Layout
  // Re-applies the anchor rule to this rect and everything below it (the UI system calls this
  // every frame after the screen size is known).
  void LayOutTree();

  void Awake() override;
  static void Reflect(Reflector<RectTransform>& r);

 private:
  Vector2 RectSize() const;
  Vector2 AnchorReference() const;
  // Brings the local position in line with the current anchor reference.
  void Sync() const;
  // Children whose reference moved because this rect changed.
  void ChildrenFollow();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // The reference point the local position was last consistent with, and under which parent.
  mutable Vector2 syncedRef_;
  mutable Ref<Transform> syncedParent_;
  mutable bool synced_ = false;
  mutable bool fromCopy_ = false;
};

// The transform as a RectTransform, or null when it is a plain one.
inline RectTransform* AsRect(Transform* t) { return ComponentCast<RectTransform>(t); }
inline const RectTransform* AsRect(const Transform* t) { return ComponentCast<RectTransform>(t); }

}  // namespace engine
