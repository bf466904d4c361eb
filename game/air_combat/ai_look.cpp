/*
 * Turns its object towards a tagged target and fires a weapon once it points closely enough.
 * Update waits out a random delay, then either picks a target through Choose or tracks the one it
 * has. Targets come from the shared pool in Skyraid::AIPool, which must be set before Choose can
 * find one.
 */
#include "game/air_combat/ai_look.h"

#include "engine/core/log.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace outpost::SkyraidKit {

using engine::Vector3;

OUTPOST_REGISTER(AILook);

void AILook::Reflect(engine::Reflector<AILook>& r) {
  r.Field("TargetTag", &AILook::TargetTag)
      .Field("indexWeapon", &AILook::indexWeapon)
      .Field("target", &AILook::target)
      .Field("weapon", &AILook::weapon)
      .Field("timeAIattack", &AILook::timeAIattack)
      .Field("delay", &AILook::delay)
      .Field("RandomDelay", &AILook::RandomDelay);
}

void AILook::Start() {
  delay = engine::Random::Range(0.0f, RandomDelay);
  weapon = GetComponent<kits::WeaponController>();
}

void AILook::Update() {
  const float now = engine::Time::time();
  if (now < delay) return;
  if (!target) {
    Choose(now);
    return;
  }
  engine::Transform* t = transform();
  const Vector3 to = target->transform()->position() - t->position();
  // Covers a share of the remaining turn each frame, so the motion eases out: a 0.02 second frame
  // closes about 6 percent of it.
  t->SetRotation(engine::Quaternion::Lerp(t->rotation(), engine::Quaternion::LookRotation(to),
                                          engine::Time::deltaTime() * 3));
  // Uses the heading after this frame's turn; 0.9 is a cone of about 26 degrees around it.
  if (Vector3::Dot(to.normalized(), t->forward()) > 0.9f && weapon)
    weapon->LaunchWeapon(indexWeapon);
  // Re-choose every 3 seconds: a nearer aircraft may have come along.
  if (now > timeAIattack + 3) target.Reset();
}

void AILook::Choose(float now) {
  for (const std::string& tag : TargetTag) {
    if (!Skyraid::AIPool) {
      engine::Log::Error(
          "Need AIManager placed in this scene, please go to Skyraid/Prefabs/Game/AIManager and "
          "placing AIManager prefab to the scene");
      return;
    }
    TargetCollector* c = Skyraid::AIPool->FindTargetTag(tag);
    if (!c || c->Targets.empty()) continue;
    // The search starts afresh for each tag, so a find under a later tag replaces one from an
    // earlier tag.
    float closest = 2147483648.0f;
    const Vector3 position = transform()->position();
    for (const auto& ref : c->Targets) {
      engine::GameObject* candidate = ref.get();
      if (!candidate || candidate->destroyPending()) continue;
      const float d = Vector3::Distance(candidate->transform()->position(), position);
      if (d < closest) {
        target = candidate;
        if (weapon) indexWeapon = engine::Random::Range(0, weapon->WeaponCount());
        timeAIattack = now;
        closest = d;
      }
    }
  }
}

}  // namespace outpost::SkyraidKit
