/*
 * Builds the pop-up targets, scores hits on them and resets them with the bell. A player's hit
 * marks a target down and adds to both its own counters and the shared RangeTally; Update then
 * swings the hinge toward whichever pose the down flag asks for. The flag clears after downTime or
 * when the bell calls Raise.
 */
#include "scenes/training/range_targets.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/models.h"
#include "engine/render/renderer.h"
#include "kits/fps/fps_player.h"
#include "scenes/common/pixel_canvas.h"

namespace outpost::training {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// One tally for the whole program, created on first use; it is cleared only by assigning a fresh
// one, as Ring does.
RangeTally& RangeTally::Current() {
  static RangeTally tally;
  return tally;
}

namespace {

// Painted on the first call and shared by every target after that. The circles go from large to
// small, each covering the middle of the last, so radii 52, 38, 24 and 10 leave rings 14 pixels
// wide.
std::shared_ptr<engine::Material> FaceMaterial() {
  static std::shared_ptr<engine::Material> m = [] {
    art::PixelCanvas c(128, 192);
    c.Clear({0.42f, 0.45f, 0.30f, 1});
    c.FillCircle(64, 70, 52, {0.92f, 0.9f, 0.82f, 1});
    c.FillCircle(64, 70, 38, {0.42f, 0.45f, 0.30f, 1});
    c.FillCircle(64, 70, 24, {0.92f, 0.9f, 0.82f, 1});
    c.FillCircle(64, 70, 10, {0.8f, 0.15f, 0.1f, 1});
    auto mat = engine::Material::Create(Color::white, "target face");
    mat->mainTexture = c.ToTexture("target face");
    return mat;
  }();
  return m;
}

GameObject* Block(GameObject* parent, engine::PrimitiveType type, Color colour, Vector3 at,
                  Vector3 size, const char* name) {
  GameObject* g = engine::Models::Primitive(type, colour, name);
  // Passing false keeps the local values as they are, so the position and size set next are read
  // in the parent's frame.
  g->transform()->SetParent(parent->transform(), false);
  g->transform()->SetLocalPosition(at);
  g->transform()->SetLocalScale(size);
  return g;
}

}  // namespace

// The base hangs on the root and stays put; post, torso, face and head hang on the hinge and tip
// together.
PopUpTarget* PopUpTarget::Build(const Vector3& at, float distance) {
  GameObject* root = GameObject::Create("Target " + std::to_string(static_cast<int>(distance)));
  root->transform()->SetPosition(at);
  root->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));  // faces the line
  Block(root, engine::PrimitiveType::Cube, {0.25f, 0.24f, 0.22f, 1}, {0, 0.1f, 0},
        {0.9f, 0.2f, 0.35f}, "Base");
  GameObject* hinge = GameObject::Create("Hinge", root->transform());
  // At the top of the base, which is 0.2 high and centred at 0.1.
  hinge->transform()->SetLocalPosition({0, 0.2f, 0});
  Block(hinge, engine::PrimitiveType::Cube, {0.3f, 0.28f, 0.2f, 1}, {0, 0.3f, 0},
        {0.06f, 0.6f, 0.06f}, "Post");
  GameObject* torso = Block(hinge, engine::PrimitiveType::Cube, {0.42f, 0.45f, 0.3f, 1},
                            {0, 0.95f, 0}, {0.56f, 0.8f, 0.05f}, "Torso");
  torso->AddComponent<engine::BoxCollider>();
  // The painted face on the side that looks at the line (the target's +z after its turn).
  GameObject* face = engine::Models::Primitive(engine::PrimitiveType::Quad, Color::white, "Face");
  face->transform()->SetParent(hinge->transform(), false);
  // The torso is 0.05 thick, so its front lies at 0.025; 0.03 puts the face just clear of it.
  face->transform()->SetLocalPosition({0, 0.95f, 0.03f});
  face->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
  face->transform()->SetLocalScale({0.54f, 0.78f, 1});
  if (auto* r = face->GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(FaceMaterial());
  // TakeDamage recognises a headshot by the object name "Head", so renaming this part would end
  // headshots.
  GameObject* head = Block(hinge, engine::PrimitiveType::Sphere, {0.42f, 0.45f, 0.3f, 1},
                           {0, 1.55f, 0}, {0.3f, 0.34f, 0.3f}, "Head");
  head->AddComponent<engine::SphereCollider>();
  auto* t = root->AddComponent<PopUpTarget>();
  t->distance = distance;
  t->hinge = hinge;
  return t;
}

// Returns true only for a hit that knocks the target down; one already down ignores further hits,
// so a burst counts once.
bool PopUpTarget::TakeDamage(const kits::fps::DamageInfo& hit) {
  // The range scores the player: soldiers' strays neither knock targets down nor count.
  if (down || !hit.attacker || !hit.attacker->GetComponent<kits::fps::FPSPlayer>()) return false;
  down = true;
  downSince_ = engine::Time::timeSinceLevelLoad();
  ++hits;
  // An explosion that touches the head counts as a plain hit.
  const bool head = hit.collider && hit.collider->gameObject()->name == "Head" &&
                    hit.kind != kits::fps::DamageKind::Explosion;
  if (head) ++headshots;
  RangeTally& tally = RangeTally::Current();
  ++tally.hits;
  if (head) ++tally.headshots;
  tally.farthest = std::max(tally.farthest, distance);
  return true;
}

// Changes only the flag; Update does the turning, so the board rises over the following frames.
void PopUpTarget::Raise() { down = false; }

void PopUpTarget::Update() {
  const float dt = engine::Time::deltaTime();
  // Timed from the hit, so the swing down is part of downTime. At the speeds below, 85 degrees
  // take about 0.12 s down and 0.53 s up.
  if (down && engine::Time::timeSinceLevelLoad() > downSince_ + downTime) down = false;
  // Knocked down fast, stands up steadily.
  angle = engine::Mathf::MoveTowards(angle, down ? -85.0f : 0.0f, (down ? 700.0f : 160.0f) * dt);
  if (hinge) hinge->transform()->SetLocalRotation(engine::Quaternion::Euler(angle, 0, 0));
}

void PopUpTarget::Reflect(engine::Reflector<PopUpTarget>& r) {
  r.Field("distance", &PopUpTarget::distance)
      .Field("down", &PopUpTarget::down)
      .Field("hits", &PopUpTarget::hits)
      .Field("headshots", &PopUpTarget::headshots);
  r.Op("Raise", &PopUpTarget::Raise);
}

void RangeBell::Use(GameObject*) { Ring(); }

void RangeBell::Ring() {
  ++rung;
  // Clears the shared tally only; each target keeps its own hits and headshots.
  RangeTally::Current() = {};
  // Targets whose reference is empty are skipped.
  for (auto& t : targets)
    if (t) t->Raise();
}

void RangeBell::Reflect(engine::Reflector<RangeBell>& r) {
  r.Field("rung", &RangeBell::rung);
  r.Op("Ring", &RangeBell::Ring);
}

}  // namespace outpost::training
