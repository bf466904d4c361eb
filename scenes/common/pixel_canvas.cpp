/*
 * Paints shapes in software into a buffer with two samples per output pixel each way and turns it
 * into a texture. Rectangles, rounded rectangles and lines become polygons for ScanFill; ellipses
 * work out their own rows. Both hand rows to FillSpan, which goes through Blend sample by sample,
 * so later shapes lie over earlier ones. Public coordinates are in output pixels, while Blend and
 * FillSpan take doubled ones. ToTexture leaves the canvas as it was, so painting can go on.
 */
#include "scenes/common/pixel_canvas.h"

#include <algorithm>
#include <cmath>

namespace outpost::art {

using engine::Color;
using engine::Vector2;

// Sizes below 1 are raised to 1, so the buffer is never empty. The initialisers rely on the order
// of declaration: w2_ and h2_ need width_ and height_, and px_ needs both.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      w2_(width_ * 2),
      h2_(height_ * 2),
      px_(static_cast<size_t>(w2_) * static_cast<size_t>(h2_), Color{0, 0, 0, 0}) {}

void PixelCanvas::Clear(Color c) { std::fill(px_.begin(), px_.end(), c); }

void PixelCanvas::Blend(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= w2_ || y >= h2_ || c.a <= 0) return;
  Color& d = px_[static_cast<size_t>(y) * static_cast<size_t>(w2_) + static_cast<size_t>(x)];
  const float a = std::min(1.0f, c.a);
  // Source-over for straight alpha: colours are weighted by their coverage and divided by outA.
  // Half-opaque red over an empty sample gives outA 0.5 and still full red, not a darkened one.
  const float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
  d.a = outA;
}

void PixelCanvas::FillSpan(int y, float xa, float xb, Color c) {
  // Pixel centres x + 0.5 inside [xa, xb).
  const int x0 = std::max(0, static_cast<int>(std::ceil(xa - 0.5f)));
  // With xa 1.2 and xb 3.5 the loop covers samples 1 and 2. The centre at 3.5 is left out, so a
  // span starting there takes it and touching shapes don't blend twice.
  const int x1 = std::min(w2_ - 1, static_cast<int>(std::ceil(xb - 0.5f)) - 1);
  for (int x = x0; x <= x1; ++x) Blend(x, y, c);
}

void PixelCanvas::FillRect(float x0, float y0, float x1, float y1, Color c) {
  FillPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
}

std::vector<Vector2> PixelCanvas::RoundedRect(float x0, float y0, float x1, float y1,
                                              float radius) {
  // Capped at half the shorter side, so the corner arcs can't overlap.
  const float r = std::max(0.0f, std::min(radius, std::min(x1 - x0, y1 - y0) / 2));
  std::vector<Vector2> pts;
  const int steps = 8;
  // Corners run top right, bottom right, bottom left, top left, each a quarter turn of nine
  // points, so the points form one closed outline in order.
  const float cx[4] = {x1 - r, x1 - r, x0 + r, x0 + r};
  const float cy[4] = {y0 + r, y1 - r, y1 - r, y0 + r};
  const float start[4] = {-90, 0, 90, 180};
  for (int k = 0; k < 4; ++k)
    for (int s = 0; s <= steps; ++s) {
      const float ang = (start[k] + 90.0f * s / steps) * 3.14159265f / 180.0f;
      pts.push_back({cx[k] + r * std::cos(ang), cy[k] + r * std::sin(ang)});
    }
  return pts;
}

void PixelCanvas::FillRoundedRect(float x0, float y0, float x1, float y1, float radius, Color c) {
  FillPolygon(RoundedRect(x0, y0, x1, y1, radius), c);
}

void PixelCanvas::FillRoundedRectGradient(float x0, float y0, float x1, float y1, float radius,
                                          Color top, Color bottom) {
  // ScanFill takes a plain function pointer, so the lambda can't capture; the colours travel
  // through the data pointer, which need only stay valid until ScanFill returns.
  struct Ramp {
    float y0, y1;
    Color top, bottom;
  } ramp{y0, y1, top, bottom};
  ScanFill(
      RoundedRect(x0, y0, x1, y1, radius),
      [](float y, const void* d) {
        const Ramp& r = *static_cast<const Ramp*>(d);
        return Color::Lerp(r.top, r.bottom, (y - r.y0) / std::max(1e-3f, r.y1 - r.y0));
      },
      &ramp);
}

void PixelCanvas::FillCircle(float cx, float cy, float r, Color c) { FillEllipse(cx, cy, r, r, c); }

void PixelCanvas::FillEllipse(float cx, float cy, float rx, float ry, Color c) {
  if (rx <= 0 || ry <= 0) return;
  const float ccx = cx * 2, ccy = cy * 2, rrx = rx * 2, rry = ry * 2;
  const int y0 = std::max(0, static_cast<int>(ccy - rry) - 1);
  const int y1 = std::min(h2_ - 1, static_cast<int>(ccy + rry) + 1);
  for (int y = y0; y <= y1; ++y) {
    const float dy = (y + 0.5f - ccy) / rry;
    // Rows whose centre misses the ellipse would put a negative number under the square root.
    if (dy * dy >= 1) continue;
    const float half = rrx * std::sqrt(1 - dy * dy);
    FillSpan(y, ccx - half, ccx + half, c);
  }
}

void PixelCanvas::FillPolygon(const std::vector<Vector2>& points, Color c) {
  ScanFill(
      points, [](float, const void* d) { return *static_cast<const Color*>(d); }, &c);
}

void PixelCanvas::ScanFill(const std::vector<Vector2>& points,
                           Color (*rowColour)(float, const void*), const void* data) {
  if (points.size() < 3) return;
  float minY = points[0].y, maxY = points[0].y;
  for (const Vector2& p : points) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // The spare row at each end covers the cast's rounding; rows outside the shape find no
  // crossings.
  const int y0 = std::max(0, static_cast<int>(minY * 2) - 1);
  const int y1 = std::min(h2_ - 1, static_cast<int>(maxY * 2) + 1);
  std::vector<float> xs;
  for (int y = y0; y <= y1; ++y) {
    const float sy = (y + 0.5f) / 2.0f;
    xs.clear();
    for (size_t k = 0; k < points.size(); ++k) {
      const Vector2 a = points[k];
      const Vector2 b = points[(k + 1) % points.size()];
      // An edge holds its upper end but not its lower one, so a corner where the outline passes
      // from one edge to the next counts once. Horizontal edges never match, which keeps b.y - a.y
      // from being zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
        xs.push_back((a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x)) * 2);
    }
    std::sort(xs.begin(), xs.end());
    const Color c = rowColour(sy, data);
    // Sorted crossings pair up as entry and exit: at 2, 5, 9 and 12, the spans are 2 to 5 and 9 to
    // 12.
    for (size_t k = 0; k + 1 < xs.size(); k += 2) FillSpan(y, xs[k], xs[k + 1], c);
  }
}

void PixelCanvas::StrokeRoundedRect(float x0, float y0, float x1, float y1, float radius,
                                    float width, Color c) {
  // Draw the band as a frame of four bars plus corner arcs: simplest as a mask difference.
  PixelCanvas mask(width_, height_);
  mask.FillRoundedRect(x0, y0, x1, y1, radius, Color{1, 1, 1, 1});
  // The hole needs a canvas of its own, because painting a clear shape into the mask would change
  // nothing: Blend ignores zero alpha.
  PixelCanvas hole(width_, height_);
  hole.FillRoundedRect(x0 + width, y0 + width, x1 - width, y1 - width,
                       std::max(0.0f, radius - width), Color{1, 1, 1, 1});
  for (size_t k = 0; k < px_.size(); ++k) {
    const float a = mask.px_[k].a * (1 - hole.px_[k].a);
    if (a <= 0) continue;
    Blend(static_cast<int>(k % static_cast<size_t>(w2_)),
          static_cast<int>(k / static_cast<size_t>(w2_)), Color{c.r, c.g, c.b, c.a * a});
  }
}

void PixelCanvas::Line(Vector2 a, Vector2 b, float width, Color c) {
  const Vector2 d{b.x - a.x, b.y - a.y};
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len <= 0) return;
  // Half the width, at right angles to the line: from (0, 0) to (10, 0) at width 4, n is (0, 2)
  // and the band spans y from -2 to 2.
  const Vector2 n{-d.y / len * width / 2, d.x / len * width / 2};
  FillPolygon({{a.x + n.x, a.y + n.y},
               {b.x + n.x, b.y + n.y},
               {b.x - n.x, b.y - n.y},
               {a.x - n.x, a.y - n.y}},
              c);
}

std::shared_ptr<engine::Texture> PixelCanvas::ToTexture(const std::string& name) const {
  std::vector<unsigned char> out(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  auto byte = [](float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx) {
          const Color& p = px_[static_cast<size_t>(y * 2 + sy) * static_cast<size_t>(w2_) +
                               static_cast<size_t>(x * 2 + sx)];
          // Weighting by alpha keeps empty samples from darkening an edge. Two opaque red samples
          // and two empty ones give full red with an alpha byte of 128.
          r += p.r * p.a;
          g += p.g * p.a;
          b += p.b * p.a;
          a += p.a;
        }
      unsigned char* o =
          &out[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
      if (a > 0) {
        o[0] = byte(r / a);
        o[1] = byte(g / a);
        o[2] = byte(b / a);
      }
      o[3] = byte(a / 4);
    }
  return engine::Texture::FromRgba(width_, height_, std::move(out), name);
}

}  // namespace outpost::art
