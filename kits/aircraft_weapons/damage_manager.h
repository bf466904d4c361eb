// DamageManager: the hit points of something that can be shot down (an aircraft, a turret). Hits
// arrive as the message "ApplyDamage" (collisions, scripts) or from projectiles, which also
// record who fired them; at 0 or below it dies once: the explosion effect is copied where it
// was, the object is removed (back to its pool when it came from one) and "OnDead" goes to its
// components. Leans on engine/core and object_pool.h.
#pragma once

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"

namespace kits {

class DamageManager : public engine::Component {
  OUTPOST_COMPONENT(DamageManager, engine::Component)

 public:
  DamageManager() = default;
  DamageManager(const DamageManager&) = default;

  int HP = 100;                               // scene setting
  engine::Ref<engine::GameObject> Effect;     // explosion template, copied on death
  engine::Ref<engine::GameObject> LatestHit;  // owner of the last projectile that hit

  // The message "ApplyDamage": ignored while HP is below 0; otherwise HP drops and at 0 or
  // below the object dies. Leaves LatestHit as it is.
  void ApplyDamage(int damage);
  // A projectile's hit: the same, and attacker becomes LatestHit.
  void ApplyDamage(int damage, engine::GameObject* attacker);
  bool isDead() const { return dead_; }
  // Projectile hits taken since it came into play (tests and scenarios read it).
  int hitsTaken() const { return hits_; }

  void Awake() override;
  void OnEnable() override;  // a pooled object back in play starts whole
  static void Reflect(engine::Reflector<DamageManager>& r);

 protected:
  virtual void Dead();

 private:
  int startHP_ = 0;
  bool dead_ = false;  // dies once, even when two hits land in one frame
  int hits_ = 0;
};

}  // namespace kits
