/*
 * Turrets handed to Guard are recorded with their hit points and their AILook is switched off.
 * Update then polls until Airborne or ShotAt holds, and Wake switches them back on and empties the
 * list.
 */
#include "scenes/air/runway_grace.h"

#include "engine/core/transform.h"

namespace outpost::air {

OUTPOST_REGISTER(RunwayGrace);

void RunwayGrace::Reflect(engine::Reflector<RunwayGrace>& r) {
  r.Field("runwayHeight", &RunwayGrace::runwayHeight)
      .Field("WakeHeight", &RunwayGrace::WakeHeight)
      .Field("awake", &RunwayGrace::awake);
}

void RunwayGrace::Guard(engine::GameObject* turret) {
  Sleeper s;
  s.look = turret->GetComponentInChildren<SkyraidKit::AILook>(true);
  s.body = turret->GetComponent<kits::DamageManager>();
  if (s.body) s.hp = s.body->HP;
  // After the wake, a turret passed in late keeps its AILook as it is.
  if (!awake && s.look) s.look->SetEnabled(false);
  sleepers_.push_back(s);
}

void RunwayGrace::Wake() {
  awake = true;
  for (Sleeper& s : sleepers_)
    if (s.look) s.look->SetEnabled(true);
  sleepers_.clear();
}

bool RunwayGrace::Airborne() {
  if (!player_) player_ = engine::GameObject::FindWithTag("Player");
  // With the defaults, exactly 15 still counts as grounded.
  return player_ && player_->transform()->position().y > runwayHeight + WakeHeight;
}

bool RunwayGrace::ShotAt() const {
  for (const Sleeper& s : sleepers_)
    if (!s.body || s.body->HP < s.hp) return true;  // hit, or already shot to pieces
  return false;
}

void RunwayGrace::Update() {
  if (!awake && (Airborne() || ShotAt())) Wake();
}

}  // namespace outpost::air
