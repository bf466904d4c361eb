/*
 * Builds the sign boards and the text that goes on them. ControlLine turns an action's bindings
 * into one line of text; Sign assembles posts, board and a front quad, whose texture Paint draws
 * from the title and lines. The text is baked into that texture when the sign is built, so a later
 * change of keys does not alter a standing sign.
 */
#include "scenes/training/training_signs.h"

#include "engine/physics/box_collider.h"
#include "engine/render/models.h"
#include "engine/render/renderer.h"
#include "scenes/common/pixel_canvas.h"
#include "scenes/training/sign_text.h"

namespace outpost::training {

using engine::Color;
using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;

// The key comes from the given settings, the pad button from the static action table. An action
// not in that table gets no PAD part, and an empty touch text drops the TOUCH part.
std::string ControlLine(const kits::fps::ControlSettings& s, const std::string& action,
                        const std::string& touch) {
  KeyCode pad = KeyCode::None;
  for (const auto& a : kits::fps::ControlSettings::Actions())
    if (action == a.name) pad = a.pad;
  std::string line = "KEY " + kits::fps::ControlSettings::KeyLabel(s.KeyOf(action));
  if (!touch.empty()) line += "   TOUCH " + touch;
  if (pad != KeyCode::None) line += "   PAD " + kits::fps::ControlSettings::KeyLabel(pad);
  return line;
}

namespace {

// Two to one, like the 1.6 by 0.8 face quad, so the lettering is not stretched.
constexpr int kW = 512, kH = 256;

std::shared_ptr<engine::Texture> Paint(const std::string& title,
                                       const std::vector<std::string>& lines) {
  art::PixelCanvas c(kW, kH);
  c.Clear({0.12f, 0.14f, 0.1f, 1});
  c.FillRoundedRect(8, 8, kW - 8, kH - 8, 14, {0.22f, 0.25f, 0.17f, 1});
  c.FillRect(8, 74, kW - 8, 80, {0.95f, 0.62f, 0.15f, 1});
  struct Stamp {
    TextMask mask;
    float x, y;
    Color colour;
  };
  std::vector<Stamp> stamps;
  TextMask head = RenderLine(title, 54);
  // Unlike the lines below, the title is centred without being shrunk, so it has to fit 512 pixels
  // at size 54.
  stamps.push_back({head, (kW - head.width) * 0.5f, 14, {0.98f, 0.92f, 0.75f, 1}});
  float y = 92;
  for (const std::string& line : lines) {
    TextMask m = RenderLine(line, 30);
    if (m.width > kW - 40) m = RenderLine(line, 30 * (kW - 40.0f) / m.width);  // fits
    stamps.push_back({m, (kW - m.width) * 0.5f, y, {0.9f, 0.9f, 0.85f, 1}});
    // Lines start at 92, 130, 168 and 206; a fifth would start at 244 and run over the panel's
    // lower edge at 248.
    y += 38;
  }
  c.Shade([&](float x, float py) {
    for (const Stamp& s : stamps) {
      // Every stamp is tried at each shaded point, including points outside its mask, so At must
      // give 0 there. The first stamp with coverage decides the colour.
      const float a = s.mask.At(static_cast<int>(x - s.x), static_cast<int>(py - s.y));
      if (a > 0) return Color{s.colour.r, s.colour.g, s.colour.b, a};
    }
    return Color{0, 0, 0, 0};
  });
  return c.ToTexture("sign " + title);
}

}  // namespace

// Everything hangs on the root, so moving, turning or scaling the returned object carries the
// whole sign, collider included.
GameObject* Sign(const std::string& title, const std::vector<std::string>& lines, const Vector3& at,
                 float yaw) {
  GameObject* root = GameObject::Create("Sign " + title);
  root->transform()->SetPosition(at);
  root->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
  for (float x : {-0.75f, 0.75f}) {
    GameObject* post =
        engine::Models::Primitive(engine::PrimitiveType::Cube, {0.35f, 0.27f, 0.18f, 1}, "Post");
    post->transform()->SetParent(root->transform(), false);
    // Half of the 1.5 height, which puts the post's foot at ground level.
    post->transform()->SetLocalPosition({x, 0.75f, 0.03f});
    post->transform()->SetLocalScale({0.08f, 1.5f, 0.08f});
  }
  GameObject* board =
      engine::Models::Primitive(engine::PrimitiveType::Cube, {0.2f, 0.2f, 0.16f, 1}, "Board");
  board->transform()->SetParent(root->transform(), false);
  board->transform()->SetLocalPosition({0, 1.55f, 0.03f});
  board->transform()->SetLocalScale({1.7f, 0.88f, 0.04f});
  GameObject* face = engine::Models::Primitive(engine::PrimitiveType::Quad, Color::white, "Face");
  face->transform()->SetParent(root->transform(), false);
  // The board's front side lies at 0.03 - 0.02 = 0.01, so the face sits just ahead of it towards
  // -z and the two do not flicker.
  face->transform()->SetLocalPosition({0, 1.55f, -0.0f});
  face->transform()->SetLocalScale({1.6f, 0.8f, 1});
  auto mat = engine::Material::Create(Color::white, "sign");
  mat->mainTexture = Paint(title, lines);
  mat->lit = false;  // readable in shade too
  if (auto* r = face->GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(mat);
  // Solid, so the player cannot walk through it nor the camera stand behind it.
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize({1.7f, 2.0f, 0.1f});
  // Centred at half its height, the box spans 0 to 2.0 and covers the board's top edge at 1.99.
  box->SetCenter({0, 1.0f, 0.03f});
  return root;
}

}  // namespace outpost::training
