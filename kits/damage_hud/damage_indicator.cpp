/*
 * Draws fading arcs around a centre point, with one slot in hits_ for each image in arcs. Build
 * makes the images, Start takes the mission's health as the scale for brightness, and ShowHit
 * writes a hit into the slot with the greatest age. Update ages the slots, and Redraw has Place
 * turn each one into a position, rotation and alpha, so arcs with a source follow the view every
 * frame. The mission and the live indicator are kept in function statics shared by the whole
 * program.
 */
#include "kits/damage_hud/damage_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/texture.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace kits {

OUTPOST_REGISTER(DamageIndicator);

namespace {

engine::Ref<engine::Component>& MissionOwner() {
  static engine::Ref<engine::Component> owner;
  return owner;
}
engine::Ref<DamageIndicator>& LiveIndicator() {
  static engine::Ref<DamageIndicator> live;
  return live;
}

// A red arc, thick in the middle and thin at its ends, edged in dark red so it reads on snow as
// on sand, on a clear square.
std::shared_ptr<engine::Sprite> ArcSprite() {
  // The pixels are computed once, on the first call, and all arcs share the sprite.
  static const auto sprite = [] {
    constexpr int w = 128, h = 48;
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / w * 2 - 1;  // -1..1 across
        const float v = (static_cast<float>(y) + 0.5f) / h;          // 0 inner .. 1 outer
        const float bend = 0.35f * u * u;                            // the curve of the arc
        // This is 1 on the band's centre line and 0 at its edges. In the middle the line lies at v
        // = 0.55 with a half-thickness of 0.3; at the ends it lies at 0.2 with 0.12.
        const float band = 1 - std::fabs((v + bend) - 0.55f) / (0.3f * (1 - 0.6f * u * u));
        const float ends = 1 - u * u * u * u;
        const float core = std::clamp(band * 1.6f, 0.0f, 1.0f);  // the bright middle of the band
        // Before the fade at the ends, alpha is full from a band of one third, where core is only
        // 0.53, and that leaves the dark rim.
        const float a = std::clamp(band * 3.0f, 0.0f, 1.0f) * ends;
        unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = static_cast<unsigned char>(90 + 165 * core);
        p[1] = static_cast<unsigned char>(8 + 32 * core);
        p[2] = static_cast<unsigned char>(6 + 24 * core);
        p[3] = static_cast<unsigned char>(a * 230);
      }
    return engine::Sprite::Create(engine::Texture::FromRgba(w, h, std::move(px), "damage arc"),
                                  "damage arc");
  }();
  return sprite;
}

}  // namespace

void DamageHudMission::Register(engine::Component* owner) {
  // A null owner passes and clears the mission; one of the wrong type is logged and leaves the
  // earlier mission in force.
  if (owner && !dynamic_cast<DamageHudMission*>(owner)) {
    engine::Log::Error("damage HUD: " + owner->GetType().name +
                       " does not implement DamageHudMission");
    return;
  }
  MissionOwner() = engine::Ref<engine::Component>(owner);
}

DamageHudMission* DamageHudMission::Current() {
  return dynamic_cast<DamageHudMission*>(MissionOwner().get());
}

void DamageIndicator::Reflect(engine::Reflector<DamageIndicator>& r) {
  r.Field("health", &DamageIndicator::health).Field("fadeSeconds", &DamageIndicator::fadeSeconds);
  r.Field("shown", &DamageIndicator::shown);
  r.Computed("activeArcs",
             [](const DamageIndicator& d) { return engine::Value::Int(d.activeArcs()); });
  r.Op("ShowHitFromBearing", &DamageIndicator::ShowHitFromBearing);
}

DamageIndicator* DamageIndicator::Live() { return LiveIndicator().get(); }

void DamageIndicator::Build() {
  for (int k = 0; k < kArcs; ++k) {
    engine::GameObject* g = engine::GameObject::CreateWith<engine::RectTransform>(
        "Arc" + std::to_string(k), transform());
    g->layer = gameObject()->layer;
    auto* r = static_cast<engine::RectTransform*>(g->transform());
    r->SetSizeDelta({200, 64});
    auto* img = g->AddComponent<engine::Image>();
    img->sprite = ArcSprite();
    img->raycastTarget = false;
    img->color = {1, 1, 1, 0};
    g->SetActive(false);
    arcs.emplace_back(img);
  }
}

void DamageIndicator::Start() {
  LiveIndicator() = this;
  // The floor of 1 keeps ShowHit from dividing by a health of zero.
  if (DamageHudMission* m = DamageHudMission::Current()) health = std::max(1.0f, m->PlayerHealth());
  hits_.assign(arcs.size(), Hit{});
}

void DamageIndicator::ShowHit(const engine::Vector3& source, float damage) {
  // Covers a hit that comes before Start, or arcs built after it; hits held so far are dropped.
  if (hits_.size() != arcs.size()) hits_.assign(arcs.size(), Hit{});
  if (hits_.empty()) return;
  // The oldest arc makes way.
  auto it = std::max_element(hits_.begin(), hits_.end(),
                             [](const Hit& a, const Hit& b) { return a.age < b.age; });
  // Unused slots have an age of 1e9, so they are taken before an arc that is still fading; with
  // all eight in use, a ninth hit replaces the oldest.
  it->source = source;
  it->bearingOnly = false;
  // With health 100, a damage of 5 gives 0.75; from about 9.2 percent of health upwards the
  // strength stays at 1.
  it->strength = std::clamp(0.45f + 6.0f * damage / health, 0.45f, 1.0f);
  it->age = 0;
  ++shown;
  Redraw();
}

void DamageIndicator::ShowHitFromBearing(float degrees) {
  ShowHit({}, health * 0.05f);
  auto it = std::min_element(hits_.begin(), hits_.end(),
                             [](const Hit& a, const Hit& b) { return a.age < b.age; });
  it->bearingOnly = true;
  it->bearing = degrees;
  Redraw();
}

float DamageIndicator::Bearing(const Hit& h) const {
  if (h.bearingOnly) return h.bearing;
  const engine::Transform* view = viewer.get();
  if (!view)
    if (engine::Camera* cam = engine::Camera::main()) view = cam->transform();
  if (!view) return 0;
  const engine::Vector3 to = h.source - view->position();
  const engine::Vector3 f = view->forward();
  // Yaw runs from +z towards +x and ignores height: facing +z, a source at +x gives 90. The
  // difference can pass 180, as in 170 - (-170) = 340; the sine and cosine in Place are
  // unaffected, and NewestBearing wraps it to -20.
  const float target = std::atan2(to.x, to.z), facing = std::atan2(f.x, f.z);
  return (target - facing) * engine::Mathf::Rad2Deg;
}

void DamageIndicator::Place(int k, const Hit& h) const {
  engine::Image* img = arcs[static_cast<size_t>(k)].get();
  if (!img) return;
  // At 0.7 of 1.4 seconds this is 0.5. The unused age of 1e9 makes it negative, which hides the
  // arc, and the 0.05 floor avoids dividing by zero.
  const float life = 1 - h.age / std::max(0.05f, fadeSeconds);
  const bool on = life > 0;
  if (img->gameObject()->activeSelf() != on) img->gameObject()->SetActive(on);
  if (!on) return;
  const float b = Bearing(h) * engine::Mathf::Deg2Rad;
  auto* r = static_cast<engine::RectTransform*>(img->transform());
  // Bearing 0 is straight up and 90 is to the right, at (190, 0) with the default radius. The
  // rotation below is negated because a positive z angle turns counter-clockwise.
  r->SetAnchoredPosition({std::sin(b) * radius, std::cos(b) * radius});
  r->SetLocalRotation(engine::Quaternion::Euler(0, 0, -Bearing(h)));
  img->color = {1, 1, 1, h.strength * life};
}

void DamageIndicator::Update() {
  const float dt = engine::Time::deltaTime();
  // Slots never used are not aged, so they keep their 1e9 mark.
  for (Hit& h : hits_)
    if (h.age < 1e8f) h.age += dt;
  Redraw();
}

void DamageIndicator::Redraw() {
  for (size_t k = 0; k < hits_.size() && k < arcs.size(); ++k) Place(static_cast<int>(k), hits_[k]);
}

bool DamageIndicator::NewestBearing(float& degrees) const {
  const Hit* newest = nullptr;
  for (const Hit& h : hits_)
    if (h.age < fadeSeconds && (!newest || h.age < newest->age)) newest = &h;
  // With no arc still showing, degrees is left as the caller had it.
  if (!newest) return false;
  degrees = engine::Mathf::DeltaAngle(0, Bearing(*newest));
  return true;
}

int DamageIndicator::activeArcs() const {
  int n = 0;
  for (const auto& a : arcs)
    if (a && a->gameObject()->activeSelf()) ++n;
  return n;
}

}  // namespace kits
