// Backdrop, button faces and icons of the front end.
#include <algorithm>
#include <cmath>

#include "engine/core/perlin.h"
#include "scenes/common/pixel_canvas.h"
#include "scenes/menu/art/menu_art.h"

namespace outpost::art {

using engine::Color;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;

// Gives the texture and its sprite the same name.
SpritePtr Finish(const PixelCanvas& c, const char* name) {
  return engine::Sprite::Create(c.ToTexture(name), name);
}

}  // namespace

// Picks one of four flat tones per pixel from two noise patterns, then darkens it by its distance
// from the middle.
SpritePtr DrawCamouflage(int w, int h) {
  PixelCanvas c(w, h);
  const Color tones[4] = {{0.09f, 0.11f, 0.08f, 1},
                          {0.17f, 0.21f, 0.12f, 1},
                          {0.25f, 0.22f, 0.15f, 1},
                          {0.22f, 0.27f, 0.15f, 1}};
  c.Shade([&](float x, float y) {
    const float s = 0.018f;
    // One noise cell is about 56 pixels wide (1 / 0.018); the second layer is three times finer
    // and roughens the edges. The weights add up to 1, so the thresholds below can be read against
    // a single noise value.
    const float n1 =
        engine::PerlinNoise(x * s, y * s) * 0.7f + engine::PerlinNoise(x * s * 3, y * s * 3) * 0.3f;
    // The offsets sample another part of the noise, so these patches do not follow the first
    // pattern.
    const float n2 = engine::PerlinNoise(x * s * 1.7f + 37.0f, y * s * 1.7f + 11.0f);
    // Tone 3 comes before tone 2 here: 0.45 gives tone 1, 0.55 tone 3 and 0.7 tone 2.
    int k = n1 < 0.42f ? 0 : n1 < 0.52f ? 1 : n1 < 0.6f ? 3 : 2;
    // Patches of tone 1 are laid over the others, but the darkest areas keep their tone.
    if (n2 > 0.62f && k != 0) k = 1;
    Color base = tones[k];
    // A soft vignette keeps the middle readable and the corners dark.
    const float dx = (x / static_cast<float>(w) - 0.5f) * 2,
                dy = (y / static_cast<float>(h) - 0.5f) * 2;
    // Brightness is 1 in the centre and 0.55 at the middle of an edge. In a corner the sum is 2,
    // which would give 0.1, so the clamp holds it at 0.35.
    const float v = std::clamp(1.0f - 0.45f * (dx * dx + dy * dy), 0.35f, 1.0f);
    return Color{base.r * v, base.g * v, base.b * v, 1};
  });
  return Finish(c, "camouflage");
}

// The border is a full-size shape that the gradient, inset by borderWidth, covers except for the
// rim. The inner radius shrinks by the same amount to keep the rim even round the corners: 14 with
// a border of 3 gives 11.
SpritePtr DrawFace(int w, int h, Color top, Color bottom, Color border, float radius,
                   float borderWidth, const char* name) {
  PixelCanvas c(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), bw = borderWidth;
  c.FillRoundedRect(0, 0, fw, fh, radius, border);
  c.FillRoundedRectGradient(bw, bw, fw - bw, fh - bw, std::max(0.0f, radius - bw), top, bottom);
  // A thin light line under the top edge gives the face some depth.
  c.FillRect(radius, bw + 1, fw - radius, bw + 3, Color{1, 1, 1, 0.16f});
  return Finish(c, name);
}

SpritePtr DrawLock(int size) {
  PixelCanvas c(size, size);
  const float s = static_cast<float>(size);
  const Color metal{0.80f, 0.82f, 0.84f, 1};
  const Color dark{0.25f, 0.27f, 0.30f, 1};
  // Shackle: a ring whose lower half is covered by the body.
  c.Shade([&](float x, float y) {
    const float dx = x - s * 0.5f, dy = y - s * 0.42f;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Keeps a ring between 0.17 and 0.27 of the size, cut off below 0.45.
    if (y > s * 0.45f || d < s * 0.17f || d > s * 0.27f) return Color{0, 0, 0, 0};
    return metal;
  });
  // The legs continue the ring's sides: 0.5 - 0.27 = 0.23 and 0.5 - 0.17 = 0.33, mirrored on the
  // right. They reach 0.55, past the body's top at 0.46, so no gap shows.
  c.FillRect(s * 0.23f, s * 0.40f, s * 0.33f, s * 0.55f, metal);
  c.FillRect(s * 0.67f, s * 0.40f, s * 0.77f, s * 0.55f, metal);
  c.FillRoundedRect(s * 0.16f, s * 0.46f, s * 0.84f, s * 0.92f, s * 0.08f, kGold);
  c.FillRoundedRect(s * 0.16f, s * 0.46f, s * 0.84f, s * 0.56f, s * 0.06f, Color{1, 1, 1, 0.25f});
  // The keyhole is a disc and a slot that overlap between 0.66 and 0.71.
  c.FillCircle(s * 0.5f, s * 0.64f, s * 0.07f, dark);
  c.FillRect(s * 0.47f, s * 0.66f, s * 0.53f, s * 0.80f, dark);
  return Finish(c, "lock");
}

SpritePtr DrawCoin(int size) {
  PixelCanvas c(size, size);
  const float s = static_cast<float>(size), m = s / 2;
  // Discs go from largest to smallest, each leaving a ring of the one before.
  c.FillCircle(m, m, s * 0.47f, kOrangeDark);
  c.FillCircle(m, m, s * 0.42f, kGold);
  c.FillCircle(m, m, s * 0.33f, Color{0.93f, 0.68f, 0.15f, 1});
  // A five-pointed star stamped in the middle.
  std::vector<Vector2> star;
  for (int k = 0; k < 10; ++k) {
    // Ten points, 36 degrees apart, alternate between tip and notch. The first angle is -90
    // degrees, which is up because y grows downwards, so the star stands on two points.
    const float r = (k % 2 == 0) ? s * 0.24f : s * 0.10f;
    const float a = -kPi / 2 + k * kPi / 5;
    star.push_back({m + r * std::cos(a), m + r * std::sin(a)});
  }
  c.FillPolygon(star, kGold);
  return Finish(c, "coin");
}

SpritePtr DrawMedkit(int size) {
  PixelCanvas c(size, size);
  const float s = static_cast<float>(size);
  c.FillRoundedRect(s * 0.35f, s * 0.12f, s * 0.65f, s * 0.30f, s * 0.05f,
                    Color{0.55f, 0.57f, 0.6f, 1});
  c.FillRoundedRect(s * 0.41f, s * 0.17f, s * 0.59f, s * 0.30f, s * 0.02f, Color{0, 0, 0, 0.0f});
  // Painted after the handle, so the case hides its lower part and only 0.12 to 0.24 stands out.
  c.FillRoundedRect(s * 0.08f, s * 0.24f, s * 0.92f, s * 0.90f, s * 0.10f,
                    Color{0.93f, 0.93f, 0.90f, 1});
  c.FillRoundedRect(s * 0.08f, s * 0.24f, s * 0.92f, s * 0.34f, s * 0.08f, Color{1, 1, 1, 0.6f});
  // Both bars of the cross are 0.44 long and 0.16 thick, centred on (0.5, 0.58).
  c.FillRect(s * 0.42f, s * 0.36f, s * 0.58f, s * 0.80f, kRed);
  c.FillRect(s * 0.28f, s * 0.50f, s * 0.72f, s * 0.66f, kRed);
  return Finish(c, "medkit");
}

SpritePtr DrawGrenade(int size) {
  PixelCanvas c(size, size);
  const float s = static_cast<float>(size);
  const Color body{0.30f, 0.38f, 0.18f, 1};
  const Color groove{0.16f, 0.21f, 0.10f, 1};
  // Spoon and pin ring first: the body sits over their bases.
  c.FillRect(s * 0.42f, s * 0.14f, s * 0.58f, s * 0.30f, Color{0.55f, 0.57f, 0.58f, 1});
  c.FillPolygon({{s * 0.56f, s * 0.16f},
                 {s * 0.80f, s * 0.24f},
                 {s * 0.74f, s * 0.60f},
                 {s * 0.66f, s * 0.58f},
                 {s * 0.70f, s * 0.30f},
                 {s * 0.56f, s * 0.24f}},
                Color{0.62f, 0.64f, 0.66f, 1});
  c.Shade([&](float x, float y) {
    const float dx = x - s * 0.30f, dy = y - s * 0.20f;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The pin ring: a band from 0.07 to 0.11 around its own centre, transparent elsewhere.
    return (d > s * 0.07f && d < s * 0.11f) ? Color{0.75f, 0.77f, 0.8f, 1} : Color{0, 0, 0, 0};
  });
  c.FillEllipse(s * 0.5f, s * 0.60f, s * 0.27f, s * 0.32f, body);
  for (int k = 1; k < 4; ++k) {
    // Gives 0.46, 0.60 and 0.74, evenly placed about the body's centre at 0.60.
    const float y = s * (0.32f + 0.14f * k);
    c.FillRect(s * 0.24f, y - s * 0.012f, s * 0.76f, y + s * 0.012f, groove);
  }
  c.FillRect(s * 0.49f, s * 0.30f, s * 0.51f, s * 0.90f, groove);
  c.FillEllipse(s * 0.42f, s * 0.48f, s * 0.06f, s * 0.10f, Color{1, 1, 1, 0.18f});
  return Finish(c, "grenade");
}

SpritePtr DrawVideo(int size) {
  PixelCanvas c(size, size);
  const float s = static_cast<float>(size), m = s / 2;
  c.FillCircle(m, m, s * 0.46f, Color{1, 1, 1, 0.9f});
  c.FillCircle(m, m, s * 0.40f, kOrange);
  // The corners average to x = 0.507, so the triangle's weight sits in the disc's middle although
  // its box does not.
  c.FillPolygon({{s * 0.40f, s * 0.30f}, {s * 0.72f, s * 0.50f}, {s * 0.40f, s * 0.70f}},
                Color{1, 1, 1, 1});
  return Finish(c, "video");
}

SpritePtr DrawStar(int size) {
  PixelCanvas c(size, size);
  const float s = static_cast<float>(size), m = s / 2;
  std::vector<Vector2> star;
  for (int k = 0; k < 10; ++k) {
    const float r = (k % 2 == 0) ? s * 0.48f : s * 0.2f;
    const float a = -kPi / 2 + k * kPi / 5;
    // Lowered by 0.04 because a star reaches further up than down: the top tip lands at 0.06 and
    // the lower ones near 0.93, leaving similar margins.
    star.push_back({m + r * std::cos(a), m + s * 0.04f + r * std::sin(a)});
  }
  c.FillPolygon(star, Color{1, 1, 1, 1});
  return Finish(c, "star");
}

SpritePtr DrawBackArrow(int size) {
  PixelCanvas c(size, size);
  const float s = static_cast<float>(size);
  // One outline, starting at the tip and mirrored about y = 0.5.
  c.FillPolygon({{s * 0.12f, s * 0.5f},
                 {s * 0.50f, s * 0.16f},
                 {s * 0.50f, s * 0.36f},
                 {s * 0.88f, s * 0.36f},
                 {s * 0.88f, s * 0.64f},
                 {s * 0.50f, s * 0.64f},
                 {s * 0.50f, s * 0.84f}},
                Color{1, 1, 1, 1});
  return Finish(c, "back");
}

SpritePtr DrawGear(int size) {
  PixelCanvas c(size, size);
  const float s = static_cast<float>(size), m = s / 2;
  c.Shade([&](float x, float y) {
    const float dx = x - m, dy = y - m;
    const float d = std::sqrt(dx * dx + dy * dy) / s;
    const float a = std::atan2(dy, dx);
    // The cosine peaks eight times per turn, giving eight teeth. The 0.3 threshold makes each
    // about 18 of its 45 degrees wide; the factor must stay whole or a seam shows where atan2
    // wraps.
    const float tooth = std::cos(a * 8) > 0.3f ? 0.46f : 0.36f;
    return (d < tooth && d > 0.15f) ? Color{1, 1, 1, 1} : Color{0, 0, 0, 0};
  });
  return Finish(c, "gear");
}

SpritePtr DrawPower(int size) {
  PixelCanvas c(size, size);
  const float s = static_cast<float>(size), m = s / 2;
  c.Shade([&](float x, float y) {
    const float dx = x - m, dy = y - m * 1.06f;
    const float d = std::sqrt(dx * dx + dy * dy) / s;
    // Opens the ring at the top only (dy below 0). The gap is 0.28 wide and the bar 0.10, leaving
    // 0.09 free on either side.
    const bool gap = dy < 0 && std::fabs(dx) < s * 0.14f;
    return (d > 0.27f && d < 0.38f && !gap) ? Color{1, 1, 1, 1} : Color{0, 0, 0, 0};
  });
  c.FillRoundedRect(m - s * 0.05f, s * 0.10f, m + s * 0.05f, s * 0.52f, s * 0.05f,
                    Color{1, 1, 1, 1});
  return Finish(c, "power");
}

SpritePtr DrawEmblem(int size) {
  PixelCanvas c(size, size);
  const float s = static_cast<float>(size), m = s / 2;
  // A shield with a star: the outpost's badge.
  std::vector<Vector2> shield = {{s * 0.12f, s * 0.10f},
                                 {s * 0.88f, s * 0.10f},
                                 {s * 0.88f, s * 0.50f},
                                 {m, s * 0.94f},
                                 {s * 0.12f, s * 0.50f}};
  c.FillPolygon(shield, kSand);
  // Inset from the outer shield by 0.06 at the top and sides, which leaves the sand rim.
  std::vector<Vector2> inner = {{s * 0.18f, s * 0.16f},
                                {s * 0.82f, s * 0.16f},
                                {s * 0.82f, s * 0.49f},
                                {m, s * 0.86f},
                                {s * 0.18f, s * 0.49f}};
  c.FillPolygon(inner, kOliveDark);
  c.FillRect(s * 0.18f, s * 0.16f, s * 0.82f, s * 0.26f, kOrange);
  std::vector<Vector2> star;
  for (int k = 0; k < 10; ++k) {
    const float r = (k % 2 == 0) ? s * 0.22f : s * 0.09f;
    const float a = -kPi / 2 + k * kPi / 5;
    // Centred at 0.52, so the top tip at 0.30 stays below the orange band, which ends at 0.26.
    star.push_back({m + r * std::cos(a), s * 0.52f + r * std::sin(a)});
  }
  c.FillPolygon(star, kSandLight);
  return Finish(c, "emblem");
}

}  // namespace outpost::art
