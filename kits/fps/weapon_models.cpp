/*
 * Assembles a gun, two arms and a muzzle flash from primitive shapes, with no mesh files.
 * BuildViewModel takes materials from Colours and dimensions from ShapeOf, then places every piece
 * with Part, or through Tube and Arm, which end in Part. Most positions are measured from the
 * receiver's front face, so changing a length in ShapeOf moves the attached pieces with it. The
 * result hands back the model, the switched-off flash and the sight height that the caller needs
 * to line up aiming.
 */
#include "kits/fps/weapon_models.h"

#include <memory>
#include <string>

#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"

namespace kits::fps {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Quaternion;
using engine::Vector3;

namespace {

// One set is made for each model and shared by its parts, so changing a material recolours that
// gun only.
struct Palette {
  std::shared_ptr<engine::Material> metal, dark, furniture, skin, glove, sleeve, glass;
};

Palette Colours(GunLook look, Color sleeve) {
  auto make = [](Color c, float smooth, const char* name) {
    auto m = engine::Material::Create(c, name);
    m->smoothness = smooth;
    return m;
  };
  Palette p;
  p.metal = make({0.33f, 0.34f, 0.35f, 1}, 0.6f, "gun metal");
  p.dark = make({0.16f, 0.16f, 0.17f, 1}, 0.35f, "gun black");
  // Guns without their own furniture colour reuse the dark material itself, so p.dark must be made
  // before this line.
  p.furniture = look == GunLook::Ak47     ? make({0.48f, 0.28f, 0.13f, 1}, 0.35f, "gun wood")
                : look == GunLook::Sniper ? make({0.3f, 0.33f, 0.22f, 1}, 0.2f, "gun olive")
                                          : p.dark;
  p.skin = make({0.78f, 0.6f, 0.47f, 1}, 0.15f, "wrist");
  p.glove = make({0.24f, 0.2f, 0.15f, 1}, 0.1f, "glove");
  p.sleeve = make(sleeve, 0.1f, "sleeve");
  p.glass = make({0.15f, 0.3f, 0.45f, 1}, 0.9f, "lens");
  return p;
}

// Adds one primitive under parent and copies the parent's layer. The parent's layer must therefore
// be set before its parts are added, or the view camera would miss them.
GameObject* Part(GameObject* parent, PrimitiveType type, const std::shared_ptr<engine::Material>& m,
                 Vector3 at, Vector3 size, Vector3 euler = {}) {
  GameObject* g = GameObject::Create("Part", parent->transform());
  g->layer = parent->layer;
  g->AddComponent<engine::MeshFilter>(engine::Primitives::GetPart(type));
  auto* r = g->AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterial(m);
  r->castShadows = false;
  g->transform()->SetLocalPosition(at);
  g->transform()->SetLocalRotation(Quaternion::Euler(euler));
  g->transform()->SetLocalScale(size);
  return g;
}

// A cylinder of radius r and length len along z.
GameObject* Tube(GameObject* parent, const std::shared_ptr<engine::Material>& m, Vector3 at,
                 float r, float len) {
  // The cylinder primitive stands along y, two units high and one across. Hence half the length
  // and twice the radius as scale, and a quarter turn about x to lay it along z.
  return Part(parent, PrimitiveType::Cylinder, m, at, {2 * r, len * 0.5f, 2 * r}, {90, 0, 0});
}

// A sleeve from off the screen to the hand, and the hand around a grip at `hand`.
void Arm(GameObject* parent, const Palette& p, Vector3 hand, Vector3 elbow) {
  // hand and elbow must lie more than 0.09 apart: the length is a divisor below, and the sleeve
  // gets what is left after the wrist.
  const Vector3 d = hand - elbow;
  const float len = d.magnitude();
  const Quaternion along = Quaternion::FromToRotation(Vector3::up, d);
  // The sleeve, rolled up a little: a bare wrist, then the glove round the grip.
  const Vector3 cuff = hand - d * (0.09f / len);
  // The sleeve spans elbow to cuff, centred between them, with half its length as scale. The right
  // arm is about 0.386 long, which leaves a sleeve of about 0.296.
  GameObject* sleeve = Part(parent, PrimitiveType::Cylinder, p.sleeve, (cuff + elbow) * 0.5f,
                            {0.085f, (len - 0.09f) * 0.5f, 0.085f});
  sleeve->transform()->SetLocalRotation(along);
  // A scale of 0.045 gives a length of 0.09, exactly the gap between cuff and hand.
  GameObject* wrist =
      Part(parent, PrimitiveType::Cylinder, p.skin, (hand + cuff) * 0.5f, {0.055f, 0.045f, 0.055f});
  wrist->transform()->SetLocalRotation(along);
  Part(parent, PrimitiveType::Sphere, p.glove, hand, {0.075f, 0.065f, 0.095f});
}

// Sizes in metres, except magTilt in degrees. ShapeOf fills this by position, so new fields belong
// at the end or every row must change.
struct Shape {
  float receiver = 0.3f, barrel = 0.25f, barrelRadius = 0.011f, stock = 0.2f;
  float magLength = 0.12f, magTilt = 0;
  bool carryRail = false, scope = false, longStock = true;
};

// A look with no case of its own keeps the defaults of Shape.
Shape ShapeOf(GunLook look) {
  Shape s;
  switch (look) {
    case GunLook::Pistol:
      s = {0.16f, 0.04f, 0.009f, 0, 0.07f, 0, false, false, false};
      break;
    case GunLook::MP5:
      s = {0.26f, 0.1f, 0.01f, 0.15f, 0.13f, 8, false, false, true};
      break;
    case GunLook::Ak47:
      s = {0.3f, 0.3f, 0.011f, 0.22f, 0.15f, 18, false, false, true};
      break;
    case GunLook::M4:
      s = {0.28f, 0.26f, 0.01f, 0.2f, 0.12f, 4, true, false, true};
      break;
    case GunLook::Sniper:
      s = {0.34f, 0.5f, 0.012f, 0.26f, 0.08f, 0, false, true, true};
      break;
  }
  return s;
}

}  // namespace

ViewModel BuildViewModel(GunLook look, GameObject* parent, int layer, Color sleeve) {
  const Palette p = Colours(look, sleeve);
  const Shape s = ShapeOf(look);
  ViewModel out;
  GameObject* model = GameObject::Create("Model", parent->transform());
  model->layer = layer;
  out.model = model;

  // The origin lies inside the receiver, with 60 percent of its length ahead. For the M4's 0.28
  // the front face is at 0.168 and the rear at -0.112.
  const float front = s.receiver * 0.6f;  // the receiver's front face
  Part(model, PrimitiveType::Cube, p.metal, {0, 0, front - s.receiver * 0.5f},
       {0.05f, 0.065f, s.receiver});
  // The extra 0.02 is shared by both ends: the barrel starts 0.01 inside the receiver, leaving no
  // gap, and ends 0.01 past its nominal length.
  Tube(model, p.dark, {0, 0.012f, front + s.barrel * 0.5f}, s.barrelRadius, s.barrel + 0.02f);
  if (look != GunLook::Pistol) {
    // Handguard around the barrel's root, where the left hand holds.
    Part(model, PrimitiveType::Cube, p.furniture, {0, 0.005f, front + 0.09f},
         {0.055f, 0.055f, 0.18f});
  }
  if (s.longStock)
    Part(model, PrimitiveType::Cube, p.furniture, {0, -0.015f, front - s.receiver - s.stock * 0.5f},
         {0.04f, 0.07f, s.stock});
  Part(model, PrimitiveType::Cube, p.dark, {0, -0.075f, front - s.receiver + 0.05f},
       {0.035f, 0.09f, 0.04f}, {-15, 0, 0});  // grip
  // The top stays at y -0.03 before tilting, just inside the receiver, whose underside is at
  // -0.0325; a longer magazine only grows downwards.
  Part(model, PrimitiveType::Cube, p.metal, {0, -0.03f - s.magLength * 0.5f, front - 0.07f},
       {0.03f, s.magLength, 0.05f}, {s.magTilt, 0, 0});
  // Sights: rear and front posts on a rail, or a scope.
  out.sightHeight = 0.055f;
  if (s.scope) {
    Tube(model, p.dark, {0, 0.075f, front - 0.1f}, 0.022f, 0.3f);
    // The lens closes the end nearest the eye: the tube is centred at front - 0.1 and 0.3 long, so
    // it ends at front - 0.25.
    Part(model, PrimitiveType::Cylinder, p.glass, {0, 0.075f, front - 0.25f},
         {0.04f, 0.005f, 0.04f}, {90, 0, 0});
    // Must equal the height of the tube's axis, so that aiming looks through its middle.
    out.sightHeight = 0.075f;
  } else {
    // A notch to look through: two ears either side of the line of sight.
    for (float x : {-0.008f, 0.008f})
      Part(model, PrimitiveType::Cube, p.dark, {x, 0.045f, front - s.receiver + 0.04f},
           {0.005f, 0.02f, 0.012f});
    // The post is 0.006 wide and fits the 0.011 gap between the ears. Its top is at 0.057, just
    // above the 0.055 of the ears, which is also sightHeight.
    Part(model, PrimitiveType::Cube, p.dark, {0, 0.042f, front + s.barrel * 0.8f},
         {0.006f, 0.03f, 0.006f});
    // The rail's top is at 0.0475, below the line of sight, so it does not block the view.
    if (s.carryRail)
      Part(model, PrimitiveType::Cube, p.dark, {0, 0.04f, front - s.receiver * 0.5f},
           {0.03f, 0.015f, s.receiver * 0.8f});
  }
  // Hands: right on the grip, left under the handguard (or cupping the pistol's grip).
  const Vector3 grip{0, -0.085f, front - s.receiver + 0.04f};
  // Elbows are given relative to the hands, low and behind them, so the arms keep their pose
  // whatever the gun's length.
  Arm(model, p, grip + Vector3{0.01f, 0, 0}, grip + Vector3{0.09f, -0.2f, -0.32f});
  const Vector3 left = look == GunLook::Pistol ? grip + Vector3{-0.03f, 0.01f, 0.02f}
                                               : Vector3{-0.005f, -0.035f, front + 0.1f};
  Arm(model, p, left, left + Vector3{-0.2f, -0.2f, -0.28f});

  // The flash: a star of two crossed quads of light and a point light, off until a shot.
  GameObject* flash = GameObject::Create("Flash", model->transform());
  flash->layer = layer;
  // The flash sits 0.03 ahead of the barrel's tip, since the tip itself is 0.01 past front +
  // barrel.
  flash->transform()->SetLocalPosition({0, 0.012f, front + s.barrel + 0.04f});
  auto glow = engine::Material::Create({1, 0.78f, 0.35f, 0.9f}, "flash");
  glow->lit = false;
  glow->transparent = true;
  glow->emission = true;
  glow->emissionColor = {1, 0.7f, 0.3f, 1};
  Part(flash, PrimitiveType::Sphere, glow, {0, 0, 0.02f}, {0.05f, 0.05f, 0.1f});
  Part(flash, PrimitiveType::Cube, glow, {0, 0, 0.03f}, {0.1f, 0.01f, 0.015f});
  Part(flash, PrimitiveType::Cube, glow, {0, 0, 0.03f}, {0.01f, 0.1f, 0.015f});
  // The light sits on the flash object, so one SetActive call switches glow and light together.
  auto* light = flash->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = {1, 0.75f, 0.4f, 1};
  light->intensity = 2.5f;
  light->range = 6;
  flash->SetActive(false);
  out.flash = flash;
  return out;
}

}  // namespace kits::fps
