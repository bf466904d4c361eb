/*
 * Each component here works alone, on its own object or on what enters its trigger. HealActive
 * adds straight to a damage component's HP, and DamageDecay compares its own HP with the
 * thresholds every frame, so repaired damage also hides its objects again. FlashLight depends on
 * order: Awake saves the intensity that OnEnable restores before Update dims it.
 */
#include "game/air_combat/battle_props.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"

namespace outpost::SkyraidKit {

OUTPOST_REGISTER(HealActive);
OUTPOST_REGISTER(DamageDecay);
OUTPOST_REGISTER(FlashLight);

void HealActive::Reflect(engine::Reflector<HealActive>& r) {
  r.Field("HPFill", &HealActive::HPFill);
}

void HealActive::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  if (auto* damage = other->GetComponent<kits::DamageManager>()) damage->HP += HPFill;
}

void DamageDecay::Reflect(engine::Reflector<DamageDecay>& r) {
  r.Field("damage", &DamageDecay::damage)
      .Field("DamageLowerThan", &DamageDecay::DamageLowerThan)
      .Field("DecayObject", &DamageDecay::DecayObject);
}

void DamageDecay::Start() { damage = GetComponent<kits::DamageManager>(); }

void DamageDecay::Update() {
  // Thresholds and objects are paired by index, so lists of unequal length switch nothing at all.
  if (!damage || DamageLowerThan.size() != DecayObject.size()) return;
  const int hp = damage->HP;
  // A threshold equal to the hit points leaves its object as it is.
  for (size_t i = 0; i < DamageLowerThan.size(); ++i)
    if (hp > DamageLowerThan[i] && DecayObject[i]) DecayObject[i]->SetActive(false);
  // Switching on comes second so that it wins for an object listed twice: with thresholds 50 and
  // 20 and 30 hit points, the first loop turns it off for 20 and this one turns it on for 50.
  for (size_t i = 0; i < DamageLowerThan.size(); ++i)
    if (hp < DamageLowerThan[i] && DecayObject[i]) DecayObject[i]->SetActive(true);
}

void FlashLight::Reflect(engine::Reflector<FlashLight>& r) {
  r.Field("LightMult", &FlashLight::LightMult).Field("lightIntenTmp", &FlashLight::lightIntenTmp);
}

void FlashLight::Awake() {
  if (auto* light = GetComponent<engine::Light>()) lightIntenTmp = light->intensity;
}

void FlashLight::OnEnable() {
  if (auto* light = GetComponent<engine::Light>()) light->intensity = lightIntenTmp;
}

void FlashLight::Update() {
  // A light has no negative intensity: it fades to dark and stays there.
  if (auto* light = GetComponent<engine::Light>())
    light->intensity =
        engine::Mathf::Max(0.0f, light->intensity - LightMult * engine::Time::deltaTime());
}

}  // namespace outpost::SkyraidKit
