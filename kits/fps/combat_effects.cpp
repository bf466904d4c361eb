/*
 * Builds unlit primitives that animate and then remove themselves. Impact, Tracer and Explosion
 * each take an object from Shape, place it and pass it to Fade, which attaches a Transient with
 * the scales and the alpha to start from. From then on Transient::Update drives size and alpha and
 * destroys the object. Fade has to follow Shape, because it reads the starting alpha from the
 * renderer's material.
 */
#include "kits/fps/combat_effects.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "kits/fps/fps_layers.h"

namespace kits::fps {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

void Transient::Update() {
  age_ += engine::Time::deltaTime();
  // A lifetime of zero or less counts as already over, which avoids the division and removes the
  // object on its first update.
  const float t = lifetime > 0 ? engine::Mathf::Clamp01(age_ / lifetime) : 1.0f;
  transform()->SetLocalScale(Vector3::Lerp(startScale, endScale, t));
  // The square makes the fade quick at first: halfway through, a tracer that began at 0.85 is down
  // to about 0.21.
  if (material) material->color.a = startAlpha * (1 - t) * (1 - t);
  if (t >= 1) engine::Destroy(gameObject());
}

void Transient::Reflect(engine::Reflector<Transient>& r) {
  r.Field("lifetime", &Transient::lifetime);
}

namespace effects {

GameObject* Shape(engine::PrimitiveType type, Color colour, int layer, bool transparent) {
  GameObject* g = GameObject::Create("Effect");
  g->layer = layer;
  g->AddComponent<engine::MeshFilter>(engine::Primitives::GetPart(type));
  auto* r = g->AddComponent<engine::MeshRenderer>();
  auto m = engine::Material::Create(colour, "effect");
  m->lit = false;
  m->transparent = transparent;
  r->SetSharedMaterial(m);
  r->castShadows = false;
  return g;
}

namespace {
Transient* Fade(GameObject* g, float lifetime, Vector3 from, Vector3 to) {
  auto* t = g->AddComponent<Transient>();
  t->lifetime = lifetime;
  t->startScale = from;
  t->endScale = to;
  auto* r = g->GetComponent<engine::MeshRenderer>();
  // Changing the shared material is fine here because Shape creates one per object; a material
  // used by two effects would fade with both.
  t->material = r ? r->sharedMaterial() : nullptr;
  t->startAlpha = t->material ? t->material->color.a : 1;
  g->transform()->SetLocalScale(from);
  return t;
}
}  // namespace

void Impact(const Vector3& point, const Vector3& normal, Color dust) {
  GameObject* puff = Shape(engine::PrimitiveType::Sphere, dust, kIgnoreRaycastLayer, true);
  puff->name = "Impact";
  puff->transform()->SetPosition(point + normal * 0.05f);
  Fade(puff, 0.45f, Vector3::one * 0.08f, Vector3::one * 0.45f);
  GameObject* spark =
      Shape(engine::PrimitiveType::Sphere, {1, 0.85f, 0.4f, 1}, kIgnoreRaycastLayer, true);
  spark->name = "Spark";
  spark->transform()->SetPosition(point + normal * 0.02f);
  Fade(spark, 0.08f, Vector3::one * 0.12f, Vector3::one * 0.03f);
}

void Tracer(const Vector3& from, const Vector3& to) {
  const Vector3 d = to - from;
  const float len = d.magnitude();
  // Besides skipping very short shots, this keeps len away from zero for the division below.
  if (len < 0.5f) return;
  // A short streak part of the way out, as a bullet is seen for a blink.
  const float streak = std::min(len * 0.6f, 6.0f);
  const Vector3 dir = d / len;
  GameObject* g =
      Shape(engine::PrimitiveType::Cube, {1, 0.9f, 0.55f, 0.85f}, kIgnoreRaycastLayer, true);
  g->name = "Tracer";
  // Half the streak is added to place the centre, so with len 5 the streak is 3 long and spans 1
  // to 4 units out.
  g->transform()->SetPosition(from + dir * (1.0f + streak * 0.5f));
  g->transform()->SetRotation(Quaternion::LookRotation(dir));
  Fade(g, 0.05f, {0.025f, 0.025f, streak}, {0.01f, 0.01f, streak});
}

void Explosion(const Vector3& point, float radius) {
  GameObject* fire =
      Shape(engine::PrimitiveType::Sphere, {1, 0.62f, 0.18f, 0.95f}, kIgnoreRaycastLayer, true);
  fire->name = "Fireball";
  fire->transform()->SetPosition(point + Vector3::up * 0.4f);
  // Final sizes follow radius: with 5, the fireball ends at 4, the smoke at 5.5 and the dust at 11
  // across.
  Fade(fire, 0.35f, Vector3::one * 0.6f, Vector3::one * radius * 0.8f);
  GameObject* smoke =
      Shape(engine::PrimitiveType::Sphere, {0.25f, 0.22f, 0.2f, 0.75f}, kIgnoreRaycastLayer, true);
  smoke->name = "Smoke";
  smoke->transform()->SetPosition(point + Vector3::up * 1.0f);
  Fade(smoke, 1.6f, Vector3::one * 1.0f, Vector3::one * radius * 1.1f);
  GameObject* dust =
      Shape(engine::PrimitiveType::Cylinder, {0.72f, 0.64f, 0.5f, 0.7f}, kIgnoreRaycastLayer, true);
  dust->name = "DustRing";
  dust->transform()->SetPosition(point + Vector3::up * 0.1f);
  Fade(dust, 0.9f, {1, 0.05f, 1}, {radius * 2.2f, 0.3f, radius * 2.2f});
}

}  // namespace effects
}  // namespace kits::fps
