/*
 * Counts hit points down and, when they run out, spawns the effect, releases the object and sends
 * OnDead. A hit with an attacker is recorded first and then goes through the plain overload, which
 * alone lowers HP and decides on death. The HP noted in Awake is what a pooled copy gets back when
 * it is enabled after dying.
 */
#include "kits/aircraft_weapons/damage_manager.h"

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "kits/aircraft_weapons/explosion.h"
#include "kits/aircraft_weapons/object_pool.h"

namespace kits {

OUTPOST_REGISTER(DamageManager);

void DamageManager::Reflect(engine::Reflector<DamageManager>& r) {
  r.Field("HP", &DamageManager::HP)
      .Field("Effect", &DamageManager::Effect)
      .Field("LatestHit", &DamageManager::LatestHit);
  r.Computed("hitsTaken", [](const DamageManager& d) { return engine::Value::Int(d.hitsTaken()); });
  r.Op("ApplyDamage", static_cast<void (DamageManager::*)(int)>(&DamageManager::ApplyDamage));
}

void DamageManager::Awake() { startHP_ = HP; }

void DamageManager::OnEnable() {
  // An object merely switched off and on keeps its damage; only one that died is reset.
  if (!dead_) return;
  dead_ = false;
  HP = startHP_;
  hits_ = 0;
  LatestHit.Reset();
}

void DamageManager::ApplyDamage(int damage) {
  if (HP < 0 || dead_) return;
  HP -= damage;
  if (HP <= 0) {
    // Set before Dead runs, so a hit arriving from the effect or from an OnDead handler is turned
    // away.
    dead_ = true;
    Dead();
  }
}

void DamageManager::ApplyDamage(int damage, engine::GameObject* attacker) {
  if (HP < 0 || dead_) return;
  LatestHit = attacker;
  ++hits_;
  ApplyDamage(damage);
}

void DamageManager::Dead() {
  engine::Transform* t = transform();
  auto* body = GetComponent<engine::Rigidbody>();
  const engine::Vector3 velocity = body ? body->velocity() : engine::Vector3::zero;
  if (Effect) {
    engine::GameObject* fx = ObjectPool::Spawn(Effect.get(), t->position(), t->rotation());
    if (fx) {
      if (auto* fxBody = fx->GetComponent<engine::Rigidbody>())
        fxBody->SetVelocity(velocity);
      else if (auto* blast = fx->GetComponent<Explosion>())
        blast->velocity = velocity;
    }
  }
  // Removal waits for the end of the frame (or deactivates a pooled copy), so the death
  // reactions below still find everything on the object.
  engine::GameObject* go = gameObject();
  engine::Ref<engine::GameObject> keep(go);
  ObjectPool::Release(go);
  if (keep) go->SendMessage("OnDead");
}

}  // namespace kits
