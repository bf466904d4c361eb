/*
 * Scales every transform named Flame and the engine sound's pitch by the flight system's speed
 * over its maximum. Start stores each flame's starting scale, and Update multiplies that stored
 * scale afresh, so changes never pile up.
 */
#include "scenes/air/engine_glow.h"

#include "engine/core/gameobject.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"

namespace outpost::air {

OUTPOST_REGISTER(EngineGlow);

void EngineGlow::Start() {
  flight_ = GetComponent<SkyraidKit::FlightSystem>();
  sound_ = GetComponent<engine::AudioSource>();
  std::vector<engine::Transform*> stack{transform()};
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    if (t->gameObject()->name == "Flame") {
      flames_.emplace_back(t);
      scales_.push_back(t->localScale());
    }
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  }
}

void EngineGlow::Update() {
  if (!flight_) return;
  const float throttle = engine::Mathf::Clamp01(flight_->MoveSpeed / flight_->SpeedMax);
  for (size_t i = 0; i < flames_.size(); ++i)
    if (flames_[i]) {
      engine::Vector3 s = scales_[i];
      // Squared, so the flame grows slowly at first: 0.4 of its stored length at rest, 0.625 at
      // half speed, 1.3 at full.
      s.z *= 0.4f + 0.9f * throttle * throttle;
      flames_[i]->SetLocalScale(s);
    }
  if (sound_) sound_->pitch = 0.7f + 0.6f * throttle;
}

}  // namespace outpost::air
