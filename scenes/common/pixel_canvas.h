// PixelCanvas: a small software painter for the textures the scenes draw in code (icons,
// weapon silhouettes, button faces, camouflage). Shapes are filled at twice the output size
// and averaged down, which smooths their edges. Coordinates are output pixels with the origin
// at the top left and y down, as image files store them. Leans on engine/core's Texture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/texture.h"
#include "engine/core/vector2.h"

namespace outpost::art {

class PixelCanvas {
 public:
  PixelCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void Clear(engine::Color c);
  // Blends c over every pixel whose centre lies inside the shape.
  void FillRect(float x0, float y0, float x1, float y1, engine::Color c);
  void FillRoundedRect(float x0, float y0, float x1, float y1, float radius, engine::Color c);
  // Same, shaded from top at y0 to bottom at y1.
  void FillRoundedRectGradient(float x0, float y0, float x1, float y1, float radius,
                               engine::Color top, engine::Color bottom);
  void FillCircle(float cx, float cy, float r, engine::Color c);
  void FillEllipse(float cx, float cy, float rx, float ry, engine::Color c);
  // Even-odd fill of a closed polygon.
  void FillPolygon(const std::vector<engine::Vector2>& points, engine::Color c);
  // A band between two rounded rects (a frame).
  void StrokeRoundedRect(float x0, float y0, float x1, float y1, float radius, float width,
                         engine::Color c);
  // A thick straight line with square ends.
  void Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color c);
  // Per-pixel paint: f(x, y) in output pixels gives a colour blended over the pixel.
  template <class F>
  void Shade(F f) {
    for (int y = 0; y < h2_; ++y)
      for (int x = 0; x < w2_; ++x) Blend(x, y, f((x + 0.5f) / 2.0f, (y + 0.5f) / 2.0f));
  }

  std::shared_ptr<engine::Texture> ToTexture(const std::string& name) const;

 private:
  void Blend(int x, int y, engine::Color c);
  void FillSpan(int y, float xa, float xb, engine::Color c);
  static std::vector<engine::Vector2> RoundedRect(float x0, float y0, float x1, float y1,
                                                  float radius);
  // Scan fill; colour is given per row (the row's centre in output pixels).
  void ScanFill(const std::vector<engine::Vector2>& points,
                engine::Color (*rowColour)(float, const void*), const void* data);

  int width_, height_, w2_, h2_;
  std::vector<engine::Color> px_;  // at twice the size, straight alpha
};

}  // namespace outpost::art
