/*
 * Keeps the list of enabled canvases and fits a canvas to the screen. OnEnable, OnDisable and the
 * destructor maintain the list and bump its version on each change. LayOut takes the scale from a
 * CanvasScaler on the same object, or from the canvas itself, writes the rect, lays out the tree
 * and stores a snapshot of the result. Later calls compare against that snapshot and return early
 * while nothing has moved.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
std::vector<Canvas*>& List() {
  static std::vector<Canvas*> list;
  return list;
}
uint64_t gListVersion = 0;
}  // namespace

OUTPOST_REGISTER(CanvasScaler);
OUTPOST_REGISTER(Canvas);

// listed_ and placed_ keep their defaults. A copied listed_ would make OnEnable return early and
// leave the copy out of the list.
Canvas::Canvas(const Canvas& other)
    : Component(other), sortingOrder(other.sortingOrder), scaleFactor(other.scaleFactor) {}

// The list holds raw pointers, so a canvas must leave it before its memory goes.
Canvas::~Canvas() { Unlist(); }

const std::vector<Canvas*>& Canvas::allCanvases() { return List(); }
uint64_t Canvas::listVersion() { return gListVersion; }

void Canvas::OnEnable() {
  if (listed_) return;
  List().push_back(this);
  listed_ = true;
  ++gListVersion;
}

void Canvas::OnDisable() { Unlist(); }

void Canvas::Unlist() {
  if (!listed_) return;
  std::erase(List(), this);
  listed_ = false;
  // The default width of -1 matches no real screen, so the next LayOut does the full work.
  placed_ = Placed{};  // laid out afresh when it comes back
  ++gListVersion;
}

void CanvasScaler::Reflect(Reflector<CanvasScaler>& r) {
  r.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode);
}

// Falls back to 1 for a non-positive constant factor, reference side or screen side, which also
// keeps the logarithms below finite.
float CanvasScaler::ScaleFor(int w, int h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
  const float sx = static_cast<float>(w) / referenceResolution.x;
  const float sy = static_cast<float>(h) / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Averaged in log space, so halving one side and doubling the other cancel out.
  const float t = Mathf::Clamp01(matchWidthOrHeight);
  // For a 1920x1080 reference and a 3840x540 screen, sx is 2 and sy 0.5. At t = 0.5 their logs 1
  // and -1 average to 0, giving scale 1, where a plain mean would give 1.25.
  return std::pow(2.0f, Mathf::Lerp(std::log2(sx), std::log2(sy), t));
}

void Canvas::Reflect(Reflector<Canvas>& r) {
  // The reflected scaleFactor is the one last applied by LayOut, not the field of that name.
  r.Field("sortingOrder", &Canvas::sortingOrder).Computed("scaleFactor", [](const Canvas& c) {
    return Value::Float(c.effectiveScaleFactor());
  });
}

RectTransform* Canvas::rectTransform() const { return AsRect(transform()); }

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::LayOut(int w, int h) {
  RectTransform* rt = rectTransform();
  if (!rt) {
    if (!warned_) Log::Warning("canvas '" + name() + "' needs a RectTransform; it is not drawn");
    warned_ = true;
    return;
  }
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  float s = scaler ? scaler->ScaleFor(w, h) : scaleFactor;
  // Written as a negation so that NaN falls back to 1 too.
  if (!(s > 0)) s = 1;
  appliedScale_ = s;
  if (PlacedAsBefore(*rt, w, h, s)) return;
  // Under a plain transform the canvas still covers the screen: undo the parents' scale.
  const Transform* parent = rt->parent();
  const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one;
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  // With s = 2 under a parent scale of 4 the local scale is 0.5, so the world scale is again 2. A
  // zero parent scale leaves the value undivided.
  rt->SetLocalScale({div(s, parentScale.x), div(s, parentScale.y), div(1, parentScale.z)});
  rt->SetRotation(Quaternion::identity);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchors(Vector2::zero, Vector2::zero);
  // Both anchors are the same point, so sizeDelta is the full size: 3840x2160 pixels at s = 2
  // gives 1920x1080 units.
  rt->SetSizeDelta({static_cast<float>(w) / s, static_cast<float>(h) / s});
  rt->SetPosition({static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 0});
  rt->LayOutTree();
  // The snapshot is read back from the transform, so the exact comparisons in PlacedAsBefore see
  // the values as it stores them.
  placed_ = {w, h, s, rt->localScale(), rt->position(), rt->rotation(), rt->sizeDelta()};
}

// Children follow their parents' rects as those change, so a canvas that still lies as it was
// placed has a tree that is laid out already.
bool Canvas::PlacedAsBefore(const RectTransform& rt, int w, int h, float s) const {
  return placed_.width == w && placed_.height == h && placed_.scale == s &&
         rt.localScale() == placed_.localScale && rt.sizeDelta() == placed_.sizeDelta &&
         rt.position() == placed_.position && rt.rotation() == placed_.rotation &&
         rt.pivot() == Vector2{0.5f, 0.5f} && rt.anchorMin() == Vector2::zero &&
         rt.anchorMax() == Vector2::zero;
}

}  // namespace engine
