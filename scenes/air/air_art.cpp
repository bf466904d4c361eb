/*
 * Paints the pictures of the air battles' HUD and menu and computes their sound effects, so
 * neither comes from asset files. A picture function clears a canvas of its own, paints from back
 * to front, since later shapes cover earlier ones, and turns the canvas into a texture. A sound is
 * a formula over time, which one shared routine samples together with smoothed noise. The two
 * public getters do this work at their first call and then return the same set, so callers share
 * the skin, textures and clips.
 */
#include "scenes/air/air_art.h"

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "scenes/common/pixel_canvas.h"

namespace outpost::air {

using art::PixelCanvas;
using engine::Color;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;
const Color kHud{0.55f, 1.0f, 0.55f, 1};  // the green of head-up displays
const Color kShade{0, 0, 0, 0.55f};

TexturePtr Crosshair() {
  PixelCanvas c(64, 64);
  c.Clear(Color::clear);
  for (float r : {23.0f, 21.5f}) {  // a ring, dark under light so it reads on any sky
    // The radius also selects the pass: 23 draws the wide dark ring first, 21.5 the narrow white
    // one over it. A changed radius must stay on its side of 22.
    const Color col = r > 22 ? kShade : Color::white;
    for (int k = 0; k < 48; ++k) {
      const float a0 = 2 * kPi * k / 48, a1 = 2 * kPi * (k + 1) / 48;
      c.Line({32 + r * std::cos(a0), 32 + r * std::sin(a0)},
             {32 + r * std::cos(a1), 32 + r * std::sin(a1)}, r > 22 ? 3.5f : 1.6f, col);
    }
  }
  for (Vector2 d : {Vector2(1, 0), Vector2(-1, 0), Vector2(0, 1), Vector2(0, -1)}) {
    c.Line(Vector2(32, 32) + d * 12, Vector2(32, 32) + d * 30, 3.5f, kShade);
    c.Line(Vector2(32, 32) + d * 13, Vector2(32, 32) + d * 29, 1.6f, Color::white);
  }
  c.FillCircle(32, 32, 2.5f, kShade);
  c.FillCircle(32, 32, 1.4f, Color::white);
  return c.ToTexture("crosshair");
}

TexturePtr Pipper() {
  PixelCanvas c(96, 96);
  c.Clear(Color::clear);
  for (int k = 0; k < 36; ++k) {
    // Steps are 10 degrees: two are drawn and the third left out, giving twelve dashes of 20
    // degrees.
    if (k % 3 == 2) continue;  // a broken ring
    const float a0 = 2 * kPi * k / 36, a1 = 2 * kPi * (k + 1) / 36;
    c.Line({48 + 30 * std::cos(a0), 48 + 30 * std::sin(a0)},
           {48 + 30 * std::cos(a1), 48 + 30 * std::sin(a1)}, 2.2f, kHud);
  }
  c.FillCircle(48, 48, 3, kHud);
  c.Line({8, 48}, {26, 48}, 2, kHud);
  c.Line({70, 48}, {88, 48}, 2, kHud);
  c.Line({48, 70}, {48, 84}, 2, kHud);
  return c.ToTexture("pipper");
}

TexturePtr Marker() {
  PixelCanvas c(40, 40);
  c.Clear(Color::clear);
  const Color red{1.0f, 0.25f, 0.2f, 1};
  // Four corner brackets.
  for (Vector2 s : {Vector2(1, 1), Vector2(-1, 1), Vector2(1, -1), Vector2(-1, -1)}) {
    // s picks the corner and the way back inwards: (1, 1) gives corner (37, 37) with arms ending
    // at (27, 37) and (37, 27).
    const Vector2 corner = Vector2(20, 20) + s * 17;
    c.Line(corner, corner - Vector2(s.x * 10, 0), 3, red);
    c.Line(corner, corner - Vector2(0, s.y * 10), 3, red);
  }
  c.FillCircle(20, 20, 2, red);
  return c.ToTexture("marker");
}

// A diamond over a ground turret.
TexturePtr TurretMarker() {
  PixelCanvas c(40, 40);
  c.Clear(Color::clear);
  const Color orange{1.0f, 0.6f, 0.15f, 1};
  const Vector2 corners[] = {{20, 3}, {37, 20}, {20, 37}, {3, 20}};
  for (int k = 0; k < 4; ++k) c.Line(corners[k], corners[(k + 1) % 4], 3, orange);
  c.FillCircle(20, 20, 2, orange);
  return c.ToTexture("turret marker");
}

// A cross over a repair ring.
TexturePtr RepairMarker() {
  PixelCanvas c(40, 40);
  c.Clear(Color::clear);
  const Color green{0.35f, 1.0f, 0.45f, 1};
  c.Line({20, 6}, {20, 34}, 6, green);
  c.Line({6, 20}, {34, 20}, 6, green);
  return c.ToTexture("repair marker");
}

TexturePtr Horizon() {
  PixelCanvas c(520, 24);
  c.Clear(Color::clear);
  c.Line({0, 12}, {200, 12}, 2.5f, kHud);
  c.Line({320, 12}, {520, 12}, 2.5f, kHud);
  // The aircraft symbol in the gap: a W.
  c.Line({232, 10}, {248, 10}, 2.5f, kHud);
  c.Line({248, 10}, {260, 20}, 2.5f, kHud);
  c.Line({260, 20}, {272, 10}, 2.5f, kHud);
  c.Line({272, 10}, {288, 10}, 2.5f, kHud);
  return c.ToTexture("horizon");
}

TexturePtr Ladder() {
  // One rung per tile: two dashes with a gap, short end ticks.
  PixelCanvas c(300, 80);
  c.Clear(Color::clear);
  const Color rung{0.55f, 1.0f, 0.55f, 0.8f};
  // The dashes mirror each other about x = 150. The rung lies at half the tile's height, so
  // stacked tiles space the rungs evenly, 80 texture pixels apart.
  c.Line({20, 40}, {110, 40}, 2, rung);
  c.Line({190, 40}, {280, 40}, 2, rung);
  c.Line({20, 40}, {20, 48}, 2, rung);
  c.Line({280, 40}, {280, 48}, 2, rung);
  return c.ToTexture("ladder");
}

TexturePtr GunIcon() {
  PixelCanvas c(80, 80);
  c.Clear(Color::clear);
  c.FillRoundedRect(4, 4, 76, 76, 12, {0, 0, 0, 0.45f});
  const Color brass{0.95f, 0.75f, 0.3f, 1}, tip{0.75f, 0.5f, 0.3f, 1};
  for (int k = 0; k < 3; ++k) {
    const float x = 20 + 20.0f * k;
    c.FillRoundedRect(x - 6, 30, x + 6, 64, 2, brass);
    c.FillEllipse(x, 28, 6, 12, tip);
    c.FillRect(x - 7, 58, x + 7, 64, {0.7f, 0.55f, 0.22f, 1});
  }
  return c.ToTexture("gun_icon");
}

TexturePtr MissileIcon() {
  PixelCanvas c(80, 80);
  c.Clear(Color::clear);
  c.FillRoundedRect(4, 4, 76, 76, 12, {0, 0, 0, 0.45f});
  const Color body{0.92f, 0.92f, 0.9f, 1}, red{0.85f, 0.15f, 0.12f, 1};
  // Diagonal missile, nose up-right.
  c.Line({18, 62}, {58, 22}, 10, body);
  c.FillPolygon({{54, 16}, {66, 14}, {64, 26}}, red);
  c.FillPolygon({{14, 56}, {24, 66}, {10, 70}}, red);
  c.FillPolygon({{22, 50}, {30, 58}, {18, 60}}, {0.6f, 0.6f, 0.62f, 1});
  c.FillCircle(14, 66, 4, {1.0f, 0.6f, 0.1f, 1});
  return c.ToTexture("missile_icon");
}

TexturePtr Emblem() {
  PixelCanvas c(300, 170);
  c.Clear(Color::clear);
  const Color gold{0.95f, 0.72f, 0.25f, 1}, dark{0.12f, 0.15f, 0.2f, 0.9f};
  // Wings spread from a round badge.
  for (float side : {-1.0f, 1.0f}) {
    for (int k = 0; k < 5; ++k) {
      const float y = 60 + 14.0f * k;
      // Feathers shorten by 18 pixels a row, from 140 off centre at the top to 68 at the bottom.
      const float reach = 140 - 18.0f * k;
      c.FillPolygon({{150 + side * 40, y},
                     {150 + side * reach, y - 8 + 3.0f * k},
                     {150 + side * (reach - 16), y + 10},
                     {150 + side * 40, y + 12}},
                    k % 2 ? gold : Color{1.0f, 0.85f, 0.45f, 1});
    }
  }
  // Large to small: radii 52, 46 and 40 leave a dark and a gold rim, 6 pixels each. Painted after
  // the wings, the badge overlaps the feathers' inner ends.
  c.FillCircle(150, 85, 52, dark);
  c.FillCircle(150, 85, 46, gold);
  c.FillCircle(150, 85, 40, {0.1f, 0.22f, 0.42f, 1});
  // A jet seen from above, nose up.
  const Color white{0.96f, 0.96f, 0.98f, 1};
  c.FillPolygon({{150, 52},
                 {157, 78},
                 {186, 98},
                 {186, 106},
                 {157, 98},
                 {160, 114},
                 {150, 110},
                 {140, 114},
                 {143, 98},
                 {114, 106},
                 {114, 98},
                 {143, 78}},
                white);
  return c.ToTexture("emblem");
}

std::shared_ptr<engine::Texture> Face(Color top, Color bottom, Color border) {
  PixelCanvas c(64, 32);
  c.Clear(Color::clear);
  c.FillRoundedRectGradient(1, 1, 63, 31, 7, top, bottom);
  c.StrokeRoundedRect(1, 1, 63, 31, 7, 1.6f, border);
  return c.ToTexture("air_button");
}

std::shared_ptr<engine::GUISkin> Skin() {
  auto s = std::make_shared<engine::GUISkin>(engine::GUISkin::Default());
  s->button.fontSize = 16;
  s->button.fontStyle = engine::FontStyle::Bold;
  s->button.normal = {
      {0.95f, 0.95f, 0.92f, 1},
      Face({0.20f, 0.27f, 0.36f, 0.92f}, {0.10f, 0.14f, 0.20f, 0.92f}, {0.95f, 0.72f, 0.25f, 0.9f}),
      Color::clear};
  s->button.active = {
      {1, 0.9f, 0.6f, 1},
      Face({0.35f, 0.30f, 0.18f, 0.95f}, {0.20f, 0.16f, 0.08f, 0.95f}, {1.0f, 0.85f, 0.4f, 1}),
      Color::clear};
  // Must follow the filling of normal, or hover would keep the default look. Only pressing changes
  // a button's face.
  s->button.hover = s->button.normal;
  s->label.fontSize = 18;
  s->label.fontStyle = engine::FontStyle::Bold;
  s->label.normal.textColor = {1.0f, 0.97f, 0.9f, 1};
  return s;
}

// [SECTION] Sounds

constexpr int kRate = 22050;

// Makes a clip by calling f once per sample with the time in seconds, fresh noise and two smoothed
// forms of it. The seed fixes the noise, so a sound comes out the same in each run. The sample
// count is cut to a whole number: 0.09 s gives 1984.
template <class F>
ClipPtr Synth(const char* name, float seconds, int seed, F f) {
  engine::RandomStream rng(seed);
  const int n = static_cast<int>(seconds * kRate);
  std::vector<float> s(static_cast<size_t>(n));
  float low = 0, lower = 0;
  for (int k = 0; k < n; ++k) {
    const float t = static_cast<float>(k) / kRate;
    const float white = rng.Range(-1.0f, 1.0f);
    // low closes a quarter of the gap to the new noise value, lower a twentieth: after a first
    // value of 1 they hold 0.25 and 0.05. The smaller share gives the duller noise.
    low += 0.25f * (white - low);
    lower += 0.05f * (white - lower);
    s[static_cast<size_t>(k)] = engine::Mathf::Clamp(f(t, white, low, lower), -1.0f, 1.0f);
  }
  return engine::AudioClip::FromSamples(name, std::move(s), 1, kRate);
}

}  // namespace

// Built on the first call, which pays for drawing every picture, and kept for the rest of the run,
// so the reference may be held.
const HudArt& GetHudArt() {
  static const HudArt art = [] {
    HudArt a;
    a.crosshair = Crosshair();
    a.crosshairIn = Pipper();
    a.marker = Marker();
    a.turretMarker = TurretMarker();
    a.repairMarker = RepairMarker();
    a.horizon = Horizon();
    a.ladder = Ladder();
    a.gunIcon = GunIcon();
    a.missileIcon = MissileIcon();
    a.emblem = Emblem();
    a.skin = Skin();
    return a;
  }();
  return art;
}

const AirSounds& GetAirSounds() {
  static const AirSounds sounds = [] {
    AirSounds s;
    // A noise burst plus a low sine, each with its own decay; the noise falls to about a tenth in
    // 0.05 s. The cannon decays more slowly and sounds 60 Hz in place of 90.
    s.gun = Synth("gun", 0.09f, 3, [](float t, float w, float low, float) {
      return 0.5f * (0.6f * w + 0.8f * low) * std::exp(-t * 45) +
             0.4f * std::sin(2 * kPi * 90 * t) * std::exp(-t * 30);
    });
    s.cannon = Synth("cannon", 0.14f, 4, [](float t, float w, float low, float) {
      return 0.6f * (0.3f * w + low) * std::exp(-t * 28) +
             0.5f * std::sin(2 * kPi * 60 * t) * std::exp(-t * 20);
    });
    s.laser = Synth("laser", 0.18f, 5, [](float t, float, float, float) {
      // The sine multiplies f by t again, so the pitch heard falls twice as fast, as 1400 - 10000
      // t: at 0.1 s f is 900, but the tone is at 400 Hz.
      const float f = 1400 - 5000 * t;
      return 0.35f * std::sin(2 * kPi * f * t) * std::exp(-t * 14);
    });
    s.missile = Synth("missile", 1.1f, 6, [](float t, float w, float low, float) {
      // The rise takes a twelfth of a second while the decay already runs, so the sound peaks
      // where the rise ends.
      const float swell = std::min(1.0f, t * 12) * std::exp(-t * 2.2f);
      return 0.55f * swell * (0.4f * w + 0.7f * low);
    });
    s.blast = Synth("blast", 1.8f, 7, [](float t, float, float low, float lower) {
      // The brighter noise carries both decays and goes first; the dullest makes the tail, scaled
      // down to about 1 % at 1.8 s.
      return std::exp(-t * 2.5f) * (1.6f * lower + 0.3f * low * std::exp(-t * 6)) +
             0.5f * std::sin(2 * kPi * 42 * t) * std::exp(-t * 4);
    });
    s.crash = Synth("crash", 1.0f, 8, [](float t, float w, float low, float lower) {
      return std::exp(-t * 4) * (0.4f * w * std::exp(-t * 10) + 0.6f * low + 1.2f * lower);
    });
    // A loop: whole periods of its tones over exactly one second.
    s.engine = Synth("engine", 1.0f, 9, [](float t, float, float, float lower) {
      // Keep tones at whole hertz: 55.5 would end half a turn off and click at each repeat.
      return 0.18f * std::sin(2 * kPi * 55 * t) + 0.10f * std::sin(2 * kPi * 110 * t) +
             0.12f * lower;
    });
    return s;
  }();
  return sounds;
}

}  // namespace outpost::air
