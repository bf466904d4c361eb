// Weapon silhouettes for the store (by weapon index) and the mode pictures.
#include <cmath>
#include <vector>

#include "scenes/common/pixel_canvas.h"
#include "scenes/menu/art/menu_art.h"

namespace outpost::art {

using engine::Color;
using engine::Vector2;

namespace {

// The part coordinates below are literal pixels on this canvas, with y growing downwards, so
// changing either size does not scale the weapons with it.
constexpr int kWeaponW = 512;
constexpr int kWeaponH = 192;

// The first three colours are picked by a part's tone. The highlight lends only its red, green and
// blue to the strips along the top edges, whose alpha DrawWeapon fixes at 0.55.
struct Finish {
  Color metal, dark, accent, highlight;
};

using Poly = std::vector<Vector2>;

// Corners run top left, top right, bottom right, bottom left, so the outline does not cross itself
// as long as x0 < x1 and y0 < y1. Box(76, 78, 156, 85) is a bar 80 wide and 7 high.
Poly Box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Parts drawn in order: 0 metal, 1 dark, 2 accent (wood, furniture).
struct Part {
  // Any value other than 0 and 1 is painted in the accent colour.
  int tone;
  Poly shape;
};

// List order is painting order, so a later part covers an earlier one: the handguard hides the
// lower front edge of the receiver. No part here or in M4 has tone 2, so the accent colours of
// finishes 0 and 1 do not show.
std::vector<Part> Mp5() {
  return {
      {1, {{58, 70}, {78, 70}, {82, 116}, {62, 118}}},  // butt plate
      {0, Box(76, 78, 156, 85)},
      {0, Box(76, 98, 156, 104)},                                      // stock struts
      {0, {{150, 68}, {300, 64}, {372, 66}, {372, 100}, {150, 102}}},  // receiver
      {1, Box(296, 58, 384, 67)},                                      // cocking tube
      {1, {{166, 52}, {192, 52}, {190, 66}, {168, 66}}},               // rear sight drum
      {1, {{392, 60}, {410, 60}, {412, 82}, {390, 82}}},               // front sight hood
      {0, Box(372, 78, 452, 92)},                                      // barrel
      {1, {{296, 98}, {372, 96}, {368, 118}, {304, 122}}},             // handguard
      {1, {{194, 100}, {226, 100}, {218, 156}, {186, 152}}},           // grip
      {1, {{246, 100}, {274, 100}, {282, 130}, {296, 168}, {270, 178}, {256, 136}}},  // curved
                                                                                      // magazine
      {1, {{224, 100}, {248, 100}, {248, 120}, {230, 122}}},  // trigger guard
  };
}

// Neighbouring parts share an edge, such as x 170 between stock and receiver and x 332 between
// receiver and handguard. Moving one of these numbers alone opens a gap or makes an overlap.
std::vector<Part> M4() {
  return {
      {1, {{36, 74}, {170, 78}, {170, 100}, {64, 120}, {36, 120}}},  // stock
      {0, Box(170, 68, 332, 102)},                                   // receiver
      {1, Box(178, 56, 322, 66)},                                    // rail
      {1, Box(332, 70, 446, 104)},                                   // handguard
      {0, Box(446, 80, 502, 90)},                                    // barrel
      {1, {{428, 46}, {442, 46}, {446, 70}, {426, 70}}},             // front sight
      {1, {{200, 102}, {228, 102}, {218, 152}, {190, 148}}},         // grip
      {1, {{254, 102}, {288, 102}, {298, 168}, {266, 170}}},         // magazine
  };
}

// Stock, handguard and grip take tone 2, which finish 2 turns brown. The gas tube ends at y 74 and
// the handguard starts at 76, which leaves a slit of two pixels between them.
std::vector<Part> Ak47() {
  return {
      {2, {{36, 84}, {160, 76}, {160, 100}, {52, 128}, {36, 128}}},  // wooden stock
      {0, Box(160, 72, 330, 102)},                                   // receiver
      {1, Box(330, 64, 432, 74)},                                    // gas tube
      {2, Box(330, 76, 420, 102)},                                   // wooden handguard
      {0, Box(420, 82, 504, 90)},                                    // barrel
      {1, {{478, 62}, {488, 62}, {490, 82}, {476, 82}}},             // front sight
      {2, {{196, 102}, {222, 102}, {212, 154}, {186, 150}}},         // grip
      {1, {{248, 102}, {282, 102}, {312, 170}, {276, 184}}},         // magazine
  };
}

// Serves each index other than 0, 1 and 2, so a change here alters all the sniper rifles at once.
// The stock is a concave outline: its point at (112, 100) lies above the neighbours at y 112, so
// it needs a polygon fill that handles notches.
std::vector<Part> Sniper() {
  return {
      {2,
       {{18, 88}, {162, 80}, {162, 112}, {128, 112}, {112, 100}, {92, 112}, {30, 134}, {18, 134}}},
      {0, Box(162, 80, 302, 102)},                        // receiver
      {0, Box(302, 86, 506, 94)},                         // barrel
      {1, Box(492, 82, 508, 98)},                         // muzzle brake
      {1, Box(182, 50, 300, 64)},                         // scope tube
      {1, {{168, 44}, {194, 48}, {194, 66}, {168, 70}}},  // eyepiece
      {1, {{290, 48}, {324, 40}, {324, 74}, {290, 66}}},  // objective bell
      {0, Box(206, 64, 216, 80)},
      {0, Box(268, 64, 278, 80)},                             // mounts
      {1, Box(214, 102, 250, 126)},                           // magazine
      {2, {{176, 102}, {204, 102}, {196, 150}, {170, 146}}},  // grip
      {1, {{330, 94}, {338, 94}, {372, 150}, {364, 152}}},    // bipod leg
      {1, {{346, 94}, {354, 94}, {394, 146}, {386, 150}}},
  };
}

// Indices 3, 4 and the default differ in colour only, as they share one shape. The default takes
// in 5 and whatever lies outside 0 to 4, so an unknown index still gets a full set of colours.
Finish FinishFor(int index) {
  const Color gun{0.16f, 0.17f, 0.18f, 1}, gunDark{0.08f, 0.08f, 0.09f, 1};
  switch (index) {
    case 0:
      return {gun, gunDark, gunDark, {0.55f, 0.58f, 0.6f, 1}};
    case 1:
      return {{0.20f, 0.21f, 0.20f, 1}, gunDark, gunDark, {0.6f, 0.62f, 0.6f, 1}};
    case 2:
      return {gun, gunDark, {0.52f, 0.30f, 0.14f, 1}, {0.62f, 0.6f, 0.55f, 1}};
    case 3:
      return {gun, gunDark, {0.12f, 0.13f, 0.13f, 1}, {0.6f, 0.62f, 0.64f, 1}};
    case 4:
      return {{0.70f, 0.60f, 0.40f, 1},
              {0.36f, 0.30f, 0.20f, 1},
              {0.78f, 0.68f, 0.47f, 1},
              {0.95f, 0.9f, 0.75f, 1}};
    default:
      return {{0.86f, 0.88f, 0.90f, 1},
              {0.45f, 0.48f, 0.52f, 1},
              {0.92f, 0.93f, 0.95f, 1},
              {1, 1, 1, 1}};
  }
}

}  // namespace

// Works in whole passes over the parts instead of finishing one part at a time. That way no part's
// shadow falls on another part, and no highlight is painted over by a later part.
SpritePtr DrawWeapon(int index) {
  PixelCanvas c(kWeaponW, kWeaponH);
  // Shape and finish are chosen by two separate tests on the index. A new weapon needs a branch
  // here and a case in FinishFor, or it comes out as a pale sniper rifle.
  const std::vector<Part> parts = index == 0   ? Mp5()
                                  : index == 1 ? M4()
                                  : index == 2 ? Ak47()
                                               : Sniper();
  const Finish f = FinishFor(index);
  // A soft shadow under the weapon, then the parts, then a highlight along each top edge.
  for (const Part& p : parts) {
    // The shift is made on a copy, because the two later passes need the outline in its own place.
    Poly s = p.shape;
    for (Vector2& v : s) v = {v.x + 6, v.y + 8};
    c.FillPolygon(s, Color{0, 0, 0, 0.28f});
  }
  for (const Part& p : parts)
    c.FillPolygon(p.shape, p.tone == 0 ? f.metal : p.tone == 1 ? f.dark : f.accent);
  for (const Part& p : parts) {
    // The start values lie far outside the canvas, so the first point of the outline replaces all
    // three.
    float minY = 1e9f, minX = 1e9f, maxX = -1e9f;
    for (const Vector2& v : p.shape) {
      minY = std::min(minY, v.y);
      minX = std::min(minX, v.x);
      maxX = std::max(maxX, v.x);
    }
    // Parts up to 30 pixels wide, such as sights and scope mounts, get no strip. The strip is flat
    // and follows the bounding box: the M4 receiver spans x 170 to 332 with its top at y 68, so
    // its strip runs from 173 to 329 at y 69 to 71.
    if (maxX - minX > 30)
      c.FillRect(minX + 3, minY + 1, maxX - 3, minY + 3,
                 Color{f.highlight.r, f.highlight.g, f.highlight.b, 0.55f});
  }
  // The spots are placed by hand on the sniper shape, for example (60, 110) on the stock and (240,
  // 58) on the scope tube, so they have to move along with those parts. They come last, over the
  // highlights.
  if (index == 5) {
    // Arctic finish: grey blots over the white.
    const Vector2 spots[] = {{60, 110}, {120, 92}, {200, 88}, {250, 96},
                             {360, 90}, {430, 90}, {240, 58}};
    for (const Vector2& s : spots) c.FillEllipse(s.x, s.y, 14, 6, Color{0.55f, 0.6f, 0.66f, 0.6f});
  }
  // The index goes into the name as it was passed, even where shape and finish fell back to their
  // defaults.
  return engine::Sprite::Create(c.ToTexture("weapon" + std::to_string(index)),
                                "weapon" + std::to_string(index));
}

namespace {

// Each offset is measured from the feet and multiplied by s, so the figure grows upwards from a
// fixed ground point. In the solo picture y is 226 and s is 1.3, which puts the helmet's centre at
// 226 - 138 * 1.3 = 46.6. One colour for all the pieces lets them merge into a single silhouette.
void Soldier(PixelCanvas& c, float x, float y, float s, Color col) {
  // Standing rifleman facing right, feet at (x, y), height about 150 * s.
  c.FillEllipse(x + 2 * s, y - 138 * s, 15 * s, 9 * s, col);  // helmet
  c.FillCircle(x + 2 * s, y - 128 * s, 11 * s, col);          // head
  c.FillPolygon({{x - 18 * s, y - 116 * s},
                 {x + 18 * s, y - 116 * s},
                 {x + 16 * s, y - 62 * s},
                 {x - 16 * s, y - 62 * s}},
                col);  // torso
  // The legs start at 64 above the feet and the torso ends at 62, so they overlap by 2 * s and no
  // seam shows at the hip.
  c.FillPolygon(
      {{x - 16 * s, y - 64 * s}, {x - 2 * s, y - 64 * s}, {x - 8 * s, y}, {x - 22 * s, y}}, col);
  c.FillPolygon(
      {{x + 2 * s, y - 64 * s}, {x + 16 * s, y - 64 * s}, {x + 24 * s, y}, {x + 10 * s, y}}, col);
  c.Line({x - 6 * s, y - 100 * s}, {x + 58 * s, y - 104 * s}, 7 * s, col);  // rifle
  c.Line({x + 12 * s, y - 108 * s}, {x + 30 * s, y - 98 * s}, 8 * s, col);  // arm
}

}  // namespace

// Each scene is painted from back to front, so the order of the calls decides what covers what.
// After the switch the part below y 240 * 0.70 = 168 is darkened for the caption, so details that
// must stay clear belong above that. A mode outside 0 to 3 gets the team deathmatch picture.
SpritePtr DrawMode(int mode) {
  constexpr int w = 400, h = 240;
  PixelCanvas c(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  switch (mode) {
    case 0: {  // desert: evening sky, sun, dunes, a watch tower
      c.FillRoundedRectGradient(0, 0, fw, fh, 0, {0.96f, 0.62f, 0.25f, 1},
                                {0.99f, 0.86f, 0.55f, 1});
      c.FillCircle(290, 86, 34, {1, 0.95f, 0.75f, 1});
      c.FillPolygon({{0, 170}, {90, 140}, {200, 165}, {310, 135}, {400, 158}, {400, 240}, {0, 240}},
                    {0.80f, 0.60f, 0.34f, 1});
      c.FillPolygon({{0, 205}, {140, 180}, {260, 200}, {400, 185}, {400, 240}, {0, 240}},
                    {0.68f, 0.48f, 0.26f, 1});
      // The tower comes after both dunes, and its legs end at y 172 and 168 on the far one. Near x
      // 74 that dune's ridge is at about y 145 and the near dune begins at about 192.
      c.FillRect(70, 100, 78, 172, {0.25f, 0.18f, 0.12f, 1});
      c.FillRect(96, 100, 104, 168, {0.25f, 0.18f, 0.12f, 1});
      c.FillRect(62, 88, 112, 104, {0.25f, 0.18f, 0.12f, 1});
      c.FillPolygon({{58, 88}, {87, 70}, {116, 88}}, {0.25f, 0.18f, 0.12f, 1});
      break;
    }
    case 1: {  // snow: pale sky, peaks, pines
      c.FillRoundedRectGradient(0, 0, fw, fh, 0, {0.55f, 0.68f, 0.80f, 1},
                                {0.85f, 0.90f, 0.95f, 1});
      c.FillPolygon({{0, 170}, {100, 60}, {170, 130}, {250, 40}, {400, 170}, {400, 240}, {0, 240}},
                    {0.62f, 0.68f, 0.76f, 1});
      // The snow caps repeat the summit points (100, 60) and (250, 40) of the mountain outline
      // above, so both have to be moved together.
      c.FillPolygon({{76, 88}, {100, 60}, {124, 86}, {110, 80}, {100, 92}, {88, 82}}, {1, 1, 1, 1});
      c.FillPolygon({{220, 74}, {250, 40}, {282, 68}, {264, 64}, {250, 78}, {236, 66}},
                    {1, 1, 1, 1});
      c.FillPolygon({{0, 200}, {400, 185}, {400, 240}, {0, 240}}, {0.95f, 0.97f, 1, 1});
      for (float x : {40.0f, 72.0f, 320.0f, 352.0f, 378.0f}) {
        c.FillPolygon({{x, 140}, {x + 18, 196}, {x - 18, 196}}, {0.14f, 0.28f, 0.20f, 1});
        // The snow is a little wider than the tree under it: at y 160 the tree reaches 18 * 20 /
        // 56 = 6.4 to each side and the snow 8.
        c.FillPolygon({{x, 140}, {x + 8, 160}, {x - 8, 160}}, {0.95f, 0.97f, 1, 1});
      }
      break;
    }
    case 2: {  // solo: one rifleman against the dusk
      c.FillRoundedRectGradient(0, 0, fw, fh, 0, {0.30f, 0.36f, 0.22f, 1},
                                {0.12f, 0.15f, 0.10f, 1});
      c.FillCircle(300, 70, 26, {0.85f, 0.80f, 0.60f, 0.5f});
      Soldier(c, 190, 226, 1.3f, {0.05f, 0.06f, 0.05f, 1});
      break;
    }
    case 3: {  // squad: three riflemen
      c.FillRoundedRectGradient(0, 0, fw, fh, 0, {0.26f, 0.32f, 0.36f, 1},
                                {0.10f, 0.12f, 0.14f, 1});
      Soldier(c, 110, 226, 1.0f, {0.07f, 0.08f, 0.08f, 1});
      Soldier(c, 290, 226, 1.0f, {0.07f, 0.08f, 0.08f, 1});
      Soldier(c, 195, 232, 1.25f, {0.03f, 0.03f, 0.03f, 1});
      break;
    }
    default: {  // team deathmatch: two sides and crossed rifles
      // The two halves share the slanted edge from (230, 0) to (170, 240) and together cover the
      // canvas, so this scene needs no background of its own.
      c.FillPolygon({{0, 0}, {230, 0}, {170, 240}, {0, 240}}, {0.55f, 0.14f, 0.12f, 1});
      c.FillPolygon({{230, 0}, {400, 0}, {400, 240}, {170, 240}}, {0.14f, 0.26f, 0.48f, 1});
      c.Line({90, 200}, {310, 50}, 16, {0.08f, 0.08f, 0.09f, 1});
      c.Line({90, 50}, {310, 200}, 16, {0.08f, 0.08f, 0.09f, 1});
      // The two lines cross at (200, 125), and the discs are centred there to cover the crossing.
      c.FillCircle(200, 125, 30, kSand);
      c.FillCircle(200, 125, 22, kOliveDark);
      break;
    }
  }
  // A dark band at the bottom for the caption.
  c.FillRoundedRectGradient(0, fh * 0.70f, fw, fh, 0, {0, 0, 0, 0}, {0, 0, 0, 0.55f});
  return engine::Sprite::Create(c.ToTexture("mode" + std::to_string(mode)),
                                "mode" + std::to_string(mode));
}

}  // namespace outpost::art
