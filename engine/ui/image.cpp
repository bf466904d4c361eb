/*
 * Turns a sprite or texture into coloured quads appended to a UiDrawList. Populate first settles
 * the target rect, then emits either one quad for the unfilled types or passes the clamped fill
 * amount to the linear or radial path. Shapes are worked out in the rect's local space around its
 * pivot. Partial fills cut the uvs in the same proportion as the geometry, so a growing bar
 * uncovers the picture instead of squeezing it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

OUTPOST_REGISTER(Image);
OUTPOST_REGISTER(RawImage);

void Image::Reflect(Reflector<Image>& r) {
  r.Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect)
      .Computed("sprite", [](const Image& i) {
        return i.sprite ? Value::Text(i.sprite->name) : Value::None();
      });
}

// Goes through the anchors, so a stretched element also ends up exactly the sprite's size. Without
// a sprite or a RectTransform nothing changes.
void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  const Vector2 px = sprite->pixelSize();
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, px.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, px.y);
}

// Dereferences the RectTransform unchecked, so callers test for it first, as Populate does.
// Example: a 200 by 100 rect with pivot 0.5 and a square sprite has ratio 2 against 1, so the
// width becomes 100 and x moves from -100 to -50.
Rect Image::DrawRect() const {
  const RectTransform* rt = rectTransform();
  Rect r = rt->rect();
  if (!preserveAspect || !sprite) return r;
  const Vector2 px = sprite->pixelSize();
  // Both ratios divide by these sizes; an empty rect or sprite keeps the full rect.
  if (px.x <= 0 || px.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  // Shrinks one side to the sprite's aspect; the pivot says where the shrunk side sits.
  const float spriteRatio = px.x / px.y;
  const float rectRatio = r.width / r.height;
  const Vector2 pivot = rt->pivot();
  if (rectRatio > spriteRatio) {
    const float w = r.height * spriteRatio;
    // The shift needs the old width, so x must be moved before the width is overwritten.
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    const float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

void Image::Populate(UiDrawList& out, const UiClip& clip) const {
  if (!rectTransform()) return;
  const Rect r = DrawRect();
  if (type != Type::Filled) {
    UiDrawCommand c = LocalQuad(r.min(), r.max(), clip);
    if (sprite) {
      c.texture = sprite->texture;
      c.uvMin = sprite->uvMin;
      c.uvMax = sprite->uvMax;
    }
    out.Add(std::move(c));
    return;
  }
  // Values outside 0 to 1 are accepted and clamped; an empty fill adds no command at all.
  const float amount = Mathf::Clamp01(fillAmount);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)
    PopulateLinear(out, clip, r, amount);
  else
    PopulateRadial(out, clip, r, amount);
}

void Image::PopulateLinear(UiDrawList& out, const UiClip& clip, const Rect& r, float amount) const {
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  // Any origin other than 1 fills from the left or bottom.
  const bool fromFar = fillOrigin == 1;
  Vector2 lo = r.min(), hi = r.max();
  Vector2 uvLo = sprite ? sprite->uvMin : Vector2::zero;
  Vector2 uvHi = sprite ? sprite->uvMax : Vector2::one;
  if (fromFar) {
    // Keeps the far edge and pulls the near one towards it. With x from -50 to 50 and amount 0.25,
    // lo becomes 25, and uvs of 0 to 1 start at 0.75.
    lo[axis] = hi[axis] - (hi[axis] - lo[axis]) * amount;
    uvLo[axis] = uvHi[axis] - (uvHi[axis] - uvLo[axis]) * amount;
  } else {
    hi[axis] = lo[axis] + (hi[axis] - lo[axis]) * amount;
    uvHi[axis] = uvLo[axis] + (uvHi[axis] - uvLo[axis]) * amount;
  }
  UiDrawCommand c = LocalQuad(lo, hi, clip);
  if (sprite) c.texture = sprite->texture;
  c.uvMin = uvLo;
  c.uvMax = uvHi;
  out.Add(std::move(c));
}

namespace {

// Where a ray from c at angle a (radians, counter-clockwise from +x) leaves rect r.
Vector2 RayToEdge(const Rect& r, Vector2 c, float a) {
  // The nearest edge the ray is heading for ends it. The 1e-6 cutoff matters for axis-aligned
  // rays: at 90 degrees the float cosine is about -4e-8, and from a centre on the left edge that
  // would give t = 0 and collapse the ray onto the centre.
  const Vector2 d(std::cos(a), std::sin(a));
  float t = Mathf::Infinity;
  if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
  // A ray pointing out of the rect from a centre on its edge stays at the centre, even when
  // rounding makes t slightly negative.
  if (!std::isfinite(t) || t < 0) t = 0;
  return c + d * t;
}

}  // namespace

// Splits the sweep at the rect's corners, so that the outer side of each wedge is one straight
// piece of the border, then emits a quad per wedge.
void Image::PopulateRadial(UiDrawList& out, const UiClip& clip, const Rect& r, float amount) const {
  // Centre and starting direction (degrees, counter-clockwise from +x) of the sweep.
  Vector2 centre;
  float start = 0, sweep = 360;
  // Wraps any origin into 0 to 3, negatives included: 5 gives 1 and -1 gives 3.
  const int o = ((fillOrigin % 4) + 4) % 4;
  if (fillMethod == FillMethod::Radial360) {
    centre = r.center();
    const float starts[4] = {-90, 0, 90, 180};
    start = starts[o];
  } else if (fillMethod == FillMethod::Radial180) {
    sweep = 180;
    const Vector2 centres[4] = {{r.center().x, r.yMin()},
                                {r.xMin(), r.center().y},
                                {r.center().x, r.yMax()},
                                {r.xMax(), r.center().y}};
    // Clockwise from the edge's left end as seen from inside.
    const float starts[4] = {180, 90, 0, -90};
    centre = centres[o];
    start = starts[o];
  } else {
    sweep = 90;
    const Vector2 centres[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    // Each start runs along one of the edges meeting at the corner, so a clockwise quarter turn
    // covers the rect: from bottom left, 90 down to 0.
    const float starts[4] = {90, 0, -90, 180};
    centre = centres[o];
    start = starts[o];
  }
  // Clockwise on screen turns towards smaller angles; a counter-clockwise partial dial starts
  // from the other end of its range.
  const float dir = fillClockwise ? -1.0f : 1.0f;
  // Example: a quarter from bottom left now starts at 0 and, half full, ends at 45. A full circle
  // begins and ends at the same direction, so it needs no shift.
  if (!fillClockwise && sweep < 360) start -= sweep;
  const float from = start, to = start + dir * sweep * amount;
  // Boundary points: the two ends plus every rect corner strictly inside the sweep.
  std::vector<float> angles{from};
  const Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
  const float lo = std::min(from, to), hi = std::max(from, to);
  for (const Vector2& k : corners) {
    const Vector2 d = k - centre;
    // A corner that is itself the centre, as in Radial90, has no direction.
    if (d.sqrMagnitude() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    // atan2 answers within -180 to 180, but the sweep can run from -450 to 540, so every
    // whole-turn equivalent is tried. Example: half a clockwise dial from the bottom spans -90 to
    // -270, and a square's top left corner at 135 is found as -225.
    for (float w = a - 720; w <= hi; w += 360)
      if (w > lo && w < hi) angles.push_back(w);
  }
  angles.push_back(to);
  // A clockwise sweep ends below its start; sorting makes neighbours ascend, which the wedge loop
  // relies on.
  std::sort(angles.begin(), angles.end());
  auto uvAt = [&](Vector2 p) {
    const Vector2 uvLo = sprite ? sprite->uvMin : Vector2::zero;
    const Vector2 uvHi = sprite ? sprite->uvMax : Vector2::one;
    // A rect without width or height maps to the low uv instead of dividing by zero.
    const Vector2 t(r.width != 0 ? (p.x - r.x) / r.width : 0,
                    r.height != 0 ? (p.y - r.y) / r.height : 0);
    return uvLo + Vector2::Scale(uvHi - uvLo, t);
  };
  const Transform* tr = transform();
  auto world = [&](Vector2 p) { return Vector2(tr->TransformPoint(Vector3(p.x, p.y))); };
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    // Drops slivers, such as when the fill ends almost exactly on a corner.
    if (angles[i + 1] - angles[i] < 1e-4f) continue;
    const Vector2 p1 = RayToEdge(r, centre, angles[i] * Mathf::Deg2Rad);
    const Vector2 p2 = RayToEdge(r, centre, angles[i + 1] * Mathf::Deg2Rad);
    // A wedge as a quad with two corners on the centre.
    UiDrawCommand c;
    c.corners = {world(centre), world(p1), world(p2), world(centre)};
    c.color = drawColor();
    if (sprite) c.texture = sprite->texture;
    // The uvs of a wedge form no upright rectangle, so a min and max pair could not describe them.
    c.cornerUvs = true;
    c.uvs = {uvAt(centre), uvAt(p1), uvAt(p2), uvAt(centre)};
    ApplyClip(c, clip);
    out.Add(std::move(c));
  }
}

void RawImage::Reflect(Reflector<RawImage>& r) {
  r.Computed("texture", [](const RawImage& i) {
    return i.texture ? Value::Text(i.texture->name) : Value::None();
  });
}

// Always covers the whole rect; there is no aspect fitting or partial fill here.
void RawImage::Populate(UiDrawList& out, const UiClip& clip) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  UiDrawCommand c = LocalQuad(r.min(), r.max(), clip);
  c.texture = texture;
  c.uvMin = uvRect.min();
  c.uvMax = uvRect.max();
  out.Add(std::move(c));
}

}  // namespace engine
