// What the player's weapons and hands do to the world, as interfaces the world's components
// take on: IDamageable takes hits (shots, melee, explosions), IUsable answers the use action,
// ISquadOrders takes the order to move to a point. The kit finds them on the object hit or its
// parents; it knows nothing else about what it hits. Leans on engine/core.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/vector3.h"

namespace kits::fps {

enum class DamageKind { Bullet, Melee, Explosion };

struct DamageInfo {
  float amount = 0;
  DamageKind kind = DamageKind::Bullet;
  engine::Vector3 point;                   // where it struck
  engine::Vector3 direction;               // which way it travelled (unit)
  engine::GameObject* attacker = nullptr;  // the player's root for the player's hits
  engine::Collider* collider = nullptr;    // the collider struck (hit boxes tell head from body)
  bool isExplosion() const { return kind == DamageKind::Explosion; }
};

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  // True when the hit counted against something alive (the player's hit marker shows it).
  virtual bool TakeDamage(const DamageInfo& hit) = 0;
};

class IUsable {
 public:
  virtual ~IUsable() = default;
  // Whether the use action is offered on this now (the prompt shows it).
  virtual bool CanUse(engine::GameObject* user) const = 0;
  virtual void Use(engine::GameObject* user) = 0;
};

class ISquadOrders {
 public:
  virtual ~ISquadOrders() = default;
  // The player pointed at a spot and gave the order to move there.
  virtual void OrderMoveTo(const engine::Vector3& point) = 0;
};

// The first component of interface T on go or its parents.
template <class T>
T* FindInParents(engine::GameObject* go) {
  for (engine::GameObject* g = go; g; g = g->parent())
    for (const auto& c : g->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending() && c->enabled()) return t;
  return nullptr;
}

}  // namespace kits::fps
