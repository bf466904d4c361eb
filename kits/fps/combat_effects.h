// Short-lived effects of the player's weapons: a dust puff where a bullet strikes, a tracer
// streak, the fireball and dust of a grenade. Each is a small object that grows, fades and
// removes itself (Transient). Leans on engine/render's primitives and materials.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"

namespace kits::fps {

// Grows from startScale to endScale and fades out over lifetime, then goes.
class Transient : public engine::Component {
  OUTPOST_COMPONENT(Transient, engine::Component)

 public:
  float lifetime = 0.3f;
  engine::Vector3 startScale = engine::Vector3::one, endScale = engine::Vector3::one;
  std::shared_ptr<engine::Material> material;  // its alpha fades
  float startAlpha = 1;

  void Update() override;
  static void Reflect(engine::Reflector<Transient>& r);

 private:
  float age_ = 0;
};

namespace effects {

// A primitive drawn in one flat colour, unlit, on layer (no collider).
engine::GameObject* Shape(engine::PrimitiveType type, engine::Color colour, int layer,
                          bool transparent);
// A dust puff at a struck surface, pushed out along its normal.
void Impact(const engine::Vector3& point, const engine::Vector3& normal, engine::Color dust);
// A bright streak from the muzzle towards where the bullet went.
void Tracer(const engine::Vector3& from, const engine::Vector3& to);
// Fireball, smoke and a ring of dust.
void Explosion(const engine::Vector3& point, float radius);

}  // namespace effects
}  // namespace kits::fps
