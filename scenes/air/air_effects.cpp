/*
 * Assembles the battle's effects and ammunition out of simple shapes. Smoke and Ball supply the
 * see-through puffs, and Effect adds the Explosion that gives a finished effect its lifetime,
 * growth and drag. GunRound and HomingMissile instead put a Projectile on a body and point it at
 * effect templates, so the spark, blast and puff have to be made first. Those two also parent
 * themselves to the templates root, while the plain effects are returned without a parent for the
 * caller to store.
 */
#include "scenes/air/air_effects.h"

#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/model_parts.h"
#include "game/air_combat/battle_props.h"
#include "kits/aircraft_weapons/explosion.h"
#include "kits/aircraft_weapons/projectile.h"
#include "scenes/air/air_art.h"
#include "scenes/air/air_materials.h"
#include "scenes/air/air_models.h"

namespace outpost::air {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Vector3;

namespace {

// Any alpha in c is ignored in favour of the separate argument. The transparent flag is needed for
// that alpha to show, and zero smoothness keeps highlights off the smoke.
std::shared_ptr<Material> Smoke(Color c, float alpha) {
  auto m = Material::Create({c.r, c.g, c.b, alpha}, "Smoke");
  m->transparent = true;
  m->smoothness = 0;
  return m;
}

// Offset and size are relative to parent, so the balls of an effect move and scale with its root.
GameObject* Ball(GameObject* parent, const std::shared_ptr<Material>& m, Vector3 at, float size) {
  GameObject* g =
      engine::AddPart(parent ? parent->transform() : nullptr, "Ball",
                      engine::Primitives::GetPart(engine::PrimitiveType::Sphere), {m}, at);
  g->transform()->SetLocalScale({size, size, size});
  return g;
}

// Returns the component so that a caller can set more on it, as Fireball does with its sound.
kits::Explosion* Effect(GameObject* g, float life, float endScale, float drag) {
  auto* e = g->AddComponent<kits::Explosion>();
  e->LifeTime = life;
  e->EndScale = endScale;
  e->Drag = drag;
  return e;
}

}  // namespace

// Only the two fire balls, the light and nothing else take the battle's colour; core and smoke are
// the same in each battle.
GameObject* Fireball(Color fire) {
  GameObject* g = GameObject::Create("Fireball");
  // A hot core, a rolling fire and a darker shroud of smoke, off-centre so it reads as a cloud.
  Ball(g, Glow({1.0f, 0.95f, 0.7f, 1}, 0.95f), {0, 0, 0}, 3.5f);
  Ball(g, Glow(fire, 0.75f), {1.2f, 0.6f, -0.5f}, 5.0f);
  Ball(g, Glow(fire * 0.8f, 0.6f), {-1.4f, -0.2f, 0.8f}, 4.5f);
  Ball(g, Smoke({0.16f, 0.15f, 0.14f, 1}, 0.55f), {0.4f, 1.8f, 0.3f}, 6.5f);
  Ball(g, Smoke({0.22f, 0.20f, 0.19f, 1}, 0.45f), {-0.8f, 2.4f, -1.0f}, 5.5f);
  auto* light = g->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = fire;
  light->intensity = 3;
  light->range = 120;
  // Intensity 3 over 1.6 is about 1.9, against a lifetime of 2.4 below. Raising the intensity or
  // shortening the life calls for a new LightMult.
  g->AddComponent<SkyraidKit::FlashLight>()->LightMult = 1.6f;  // dark a little before it ends
  kits::Explosion* e = Effect(g, 2.4f, 4.0f, 0.8f);
  e->Sound = GetAirSounds().blast;
  return g;
}

// Small and brief, with a lifetime of 0.35, since rapid fire can have many of these alive at once.
// It carries no light.
GameObject* HitSpark(Color glow) {
  GameObject* g = GameObject::Create("Spark");
  Ball(g, Glow(glow, 0.9f), {0, 0, 0}, 1.2f);
  Ball(g, Smoke({0.3f, 0.3f, 0.3f, 1}, 0.5f), {0, 0.4f, 0}, 1.4f);
  Effect(g, 0.35f, 2.5f, 2);
  return g;
}

GameObject* MuzzleFlash(Color glow) {
  GameObject* g = GameObject::Create("Muzzle");
  GameObject* cone = engine::AddPart(g->transform(), "Flash",
                                     engine::Primitives::GetPart(engine::PrimitiveType::Cone),
                                     {Glow(glow, 0.85f)}, {0, 0, 0.6f}, {90, 0, 0});
  // The cone is turned to lie along z, so the y scale of 1.2 is its length ahead of the muzzle and
  // the other two are its width.
  cone->transform()->SetLocalScale({0.5f, 1.2f, 0.5f});
  // A brief flash of light on the airframe and what is near it.
  auto* light = g->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = glow;
  light->intensity = 1.5f;
  light->range = 18;
  // 1.5 over 25 is 0.06, the same as the flash's lifetime below, so light and cone end together;
  // change the three figures together.
  g->AddComponent<SkyraidKit::FlashLight>()->LightMult = 25;
  Effect(g, 0.06f, 1.4f, 0);
  return g;
}

GameObject* FirePuff(Color fire) {
  GameObject* g = GameObject::Create("FirePuff");
  Ball(g, Glow({1.0f, 0.7f, 0.3f, 1}, 0.85f), {0, 0, 0}, 0.8f);
  // The outer ball takes the edge colour: a fire of (1.0, 0.55, 0.15) becomes (1.0, 0.33, 0.075),
  // redder than the core.
  Ball(g, Glow(FlameEdge(fire), 0.7f), {0.25f, 0.15f, -0.2f}, 1.5f);
  Effect(g, 0.35f, 1.8f, 1);
  return g;
}

// Range is kept by lifetime alone, as range / speed, so speed must not be zero and a later change
// of Speed would change the reach. The parent must not be null.
GameObject* GunRound(GameObject* parent, bool laser, Color glow, int damage, float speed,
                     float range, GameObject* spark) {
  GameObject* g = laser ? RoundBody(glow, 9, 0.35f) : RoundBody(glow, 6, 0.22f);
  g->transform()->SetParent(parent->transform(), false);
  auto* p = g->AddComponent<kits::Projectile>();
  p->Damage = damage;
  p->Speed = speed;
  p->LifeTime = range / speed;
  p->HitEffect = spark;
  return g;
}

// The position is in the carrier's space, so a scaled carrier, such as a turret at 1.4, moves the
// launcher out by the same factor.
kits::WeaponLauncher* AddLauncher(GameObject* carrier, const char* name, Vector3 at) {
  GameObject* g = GameObject::Create(name, carrier->transform());
  g->transform()->SetLocalPosition(at);
  return g->AddComponent<kits::WeaponLauncher>();
}

// Unlike a gun round, the missile gets its lifetime directly, so its reach is speed times
// lifeTime: the default tuning gives 200 * 6 = 1200. Raising speed therefore lengthens the reach
// too.
GameObject* HomingMissile(GameObject* parent, const MissileTuning& tuning, GameObject* blast,
                          GameObject* puff) {
  GameObject* g = MissileBody();
  g->transform()->SetParent(parent->transform(), false);
  auto* m = g->AddComponent<kits::Projectile>();
  m->Damage = tuning.damage;
  m->Speed = tuning.speed;
  m->TurnRate = tuning.turnRate;
  m->Proximity = tuning.proximity;
  m->LifeTime = tuning.lifeTime;
  m->HitEffect = blast;
  auto* trail = g->AddComponent<kits::SmokeTrail>();
  trail->Puff = puff;
  trail->Spacing = 7;
  return g;
}

// Only the red, green and blue of the given colour count; the opacity is fixed at 0.55.
GameObject* SmokePuff(Color smoke) {
  GameObject* g = GameObject::Create("Puff");
  Ball(g, Smoke(smoke, 0.55f), {0, 0, 0}, 1.0f);
  Effect(g, 1.4f, 4.5f, 1);
  return g;
}

}  // namespace outpost::air
