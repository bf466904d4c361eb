/*
 * Keeps a UI rectangle's local position in step with its anchors. Sizes and anchor references are
 * computed on demand by walking up the parent rects, while Sync remembers the last reference and
 * moves the local position by however far it has shifted since. Position reads and writes sync
 * first, and a setter that alters size, anchors or pivot then lets the child rects follow. Because
 * the stored reference is what separates an intended offset from a parent's change, it must be
 * updated together with the position.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/gameobject.h"
#include "engine/core/value.h"

namespace engine {

OUTPOST_REGISTER(RectTransform);

namespace {
Value ListOf(Vector2 v) { return Value::List({Value::Float(v.x), Value::Float(v.y)}); }
}  // namespace

// The copy takes the old reference but counts as unsynced, so its first Sync can shift by the
// difference under the new parent. If the source was never synced, that reference means nothing
// and the copy is treated as a new element.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      syncedRef_(other.syncedRef_),
      synced_(false),
      fromCopy_(other.synced_) {}

void RectTransform::Reflect(Reflector<RectTransform>& r) {
  r.Computed("anchoredPosition",
             [](const RectTransform& t) { return ListOf(t.anchoredPosition()); })
      .Computed("sizeDelta", [](const RectTransform& t) { return ListOf(t.sizeDelta()); })
      .Computed("anchorMin", [](const RectTransform& t) { return ListOf(t.anchorMin()); })
      .Computed("anchorMax", [](const RectTransform& t) { return ListOf(t.anchorMax()); })
      .Computed("pivot", [](const RectTransform& t) { return ListOf(t.pivot()); });
}

RectTransform* RectTransform::parentRect() const { return AsRect(parent()); }

// Example: in a parent 800 wide, anchors 0 to 1 with a sizeDelta of -20 give 780; with both
// anchors equal the size is just sizeDelta.
Vector2 RectTransform::RectSize() const {
  const RectTransform* p = parentRect();
  if (!p) return sizeDelta_;
  return Vector2::Scale(p->RectSize(), anchorMax_ - anchorMin_) + sizeDelta_;
}

// Measured in the parent's local space, whose zero is the parent's pivot. For a parent 800 wide
// with pivot 0.5, both anchors at 1 give 400, while anchors 0 to 1 with pivot 0.5 give 0.
Vector2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return Vector2::zero;
  const Vector2 size = p->RectSize();
  const Vector2 origin = -Vector2::Scale(p->pivot_, size);
  const Vector2 lo = origin + Vector2::Scale(anchorMin_, size);
  const Vector2 hi = origin + Vector2::Scale(anchorMax_, size);
  return lo + Vector2::Scale(hi - lo, pivot_);
}

// Example: the parent grows by 200 and the reference moves from 400 to 500; a local x of 390
// becomes 490, so anchoredPosition stays -10. It is const because plain getters need it, hence the
// cast and the mutable fields.
void RectTransform::Sync() const {
  if (!gameObject()) return;
  Transform* p = parent();
  const Vector2 ref = AnchorReference();
  Vector2 shift;
  auto* self = const_cast<RectTransform*>(this);
  if (!synced_) {
    if (fromCopy_) {
      shift = ref - syncedRef_;  // a copy keeps the anchoredPosition it was copied with
    } else if (localPosition_.x == 0 && localPosition_.y == 0) {
      shift = ref;  // a new element starts on its anchors
    }
  } else if (syncedParent_.get() == p) {
    shift = ref - syncedRef_;  // the parent's rect changed: keep anchoredPosition
  }
  // else: moved to another parent, which kept the world position already.
  self->localPosition_.x += shift.x;
  self->localPosition_.y += shift.y;
  // Recording the new reference makes a repeated call with nothing changed shift by zero.
  syncedRef_ = ref;
  syncedParent_ = Ref<Transform>(p);
  synced_ = true;
  fromCopy_ = false;
}

// Descent stops at a child with a plain transform. Rects below it have no parentRect, so their
// reference is zero whatever happens up here. Needs a gameObject, unlike Sync.
void RectTransform::ChildrenFollow() {
  for (const auto& ch : gameObject()->children()) {
    if (RectTransform* rt = AsRect(ch->transform())) {
      rt->Sync();
      rt->ChildrenFollow();
    }
  }
}

void RectTransform::LayOutTree() {
  Sync();
  ChildrenFollow();
}

void RectTransform::Awake() { Sync(); }

// [SECTION] Anchoring

void RectTransform::SetAnchorMin(Vector2 a) { SetAnchors(a, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 a) { SetAnchors(anchorMin_, a); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  // Must be read before the anchors change, while the old reference still applies.
  const Vector2 kept = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  SetAnchoredPosition(kept);
  ChildrenFollow();
}

void RectTransform::SetPivot(Vector2 p) {
  if (p == pivot_) return;
  const Vector2 kept = anchoredPosition();
  pivot_ = p;
  SetAnchoredPosition(kept);
  ChildrenFollow();
}

// An element's own size plays no part in its own reference, so only the children have to move.
void RectTransform::SetSizeDelta(Vector2 s) {
  Sync();
  if (s == sizeDelta_) return;
  sizeDelta_ = s;
  ChildrenFollow();
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return Vector2(localPosition_.x, localPosition_.y) - syncedRef_;
}

// Syncing first settles a pending first layout or parent change; otherwise a later Sync could take
// the position written here for an unplaced one.
void RectTransform::SetAnchoredPosition(Vector2 p) {
  Sync();
  const Vector2 ref = AnchorReference();
  localPosition_.x = ref.x + p.x;
  localPosition_.y = ref.y + p.y;
  syncedRef_ = ref;
}

// Example: anchoredPosition 10, sizeDelta 100 and pivot 0.5 give -40 here and 60 for offsetMax.
Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

// Moves one corner and leaves the other in place. Going from -40 to -20 in that example shrinks
// the size to 80 and moves anchoredPosition to 20, so offsetMax is still 60.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  const Vector2 ap = anchoredPosition();
  sizeDelta_ -= offset;
  SetAnchoredPosition(ap + Vector2::Scale(offset, Vector2::one - pivot_));
  ChildrenFollow();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  const Vector2 ap = anchoredPosition();
  sizeDelta_ += offset;
  SetAnchoredPosition(ap + Vector2::Scale(offset, pivot_));
  ChildrenFollow();
}

// Solves RectSize for sizeDelta: 300 wanted across anchors 0 to 1 in a parent 800 wide gives -500.
// Without a parent rect, sizeDelta is the size itself.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Sync();
  const RectTransform* p = parentRect();
  const Vector2 parentSize = p ? p->RectSize() : Vector2::zero;
  const int i = axis == Axis::Horizontal ? 0 : 1;
  sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  ChildrenFollow();
}

// [SECTION] Geometry

Rect RectTransform::rect() const {
  // Offsetting by the pivot puts the pivot at local zero: size 100 with pivot 0.5 runs from -50 to
  // 50.
  const Vector2 size = RectSize();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin()), Vector3(r.xMin(), r.yMax()), Vector3(r.xMax(), r.yMax()),
          Vector3(r.xMax(), r.yMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // The corners go through the transform, so the local position has to be current first.
  Sync();
  std::array<Vector3, 4> c = GetLocalCorners();
  for (Vector3& v : c) v = TransformPoint(v);
  return c;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  Sync();
  return Vector2(InverseTransformPoint(Vector3(screenPoint)));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  return rect().Contains(ScreenToLocal(screenPoint));
}

}  // namespace engine
