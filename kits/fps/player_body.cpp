/*
 * Mirrors the player's movement, weapon and death state onto a body model. Start looks up the
 * animator and walker once; LateUpdate settles visibility first and, only while the body shows,
 * feeds the animator and poses the model. Each animator parameter is set only if the animator has
 * it, so a model may lack some.
 */
#include "kits/fps/player_body.h"

#include "engine/core/time.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_walker.h"
#include "kits/fps/fps_weapon.h"
#include "kits/fps/mouse_look.h"

namespace kits::fps {

using engine::Mathf;

void PlayerBody::Start() {
  if (body) animator_ = body->GetComponent<engine::Animator>();
  if (player) walker_ = player->GetComponent<FPSWalker>();
}

void PlayerBody::LateUpdate() {
  engine::GameObject* model = body.get();
  if (!model) return;
  shown = look && look->thirdPerson;
  if (model->activeSelf() != shown) model->SetActive(shown);
  if (!shown) return;
  FPSWalker* w = walker_.get();
  engine::Animator* a = animator_.get();
  if (a && w) {
    if (a->HasParameter(speedParameter)) a->SetFloat(speedParameter, w->moving ? w->speed() : 0);
    if (a->HasParameter(crouchParameter)) a->SetBool(crouchParameter, w->crouched || w->prone);
  }
  if (a && player) {
    if (a->HasParameter(deadParameter)) a->SetBool(deadParameter, player->dead);
    // A start time later than lastShot_ marks a new shot; storing it keeps the trigger from being
    // set again every frame.
    if (FPSWeapon* gun = player->CurrentWeapon(); gun && gun->shootStartTime > lastShot_) {
      lastShot_ = gun->shootStartTime;
      if (a->HasParameter(shootParameter)) a->SetTrigger(shootParameter);
    }
  }
  // Lying down and leaning are poses of the whole body.
  const float dt = engine::Time::deltaTime();
  // At 3 per second the full change takes a third of a second; halfway, the body is pitched 40
  // degrees and raised 0.125.
  proneBlend_ = Mathf::MoveTowards(proneBlend_, w && w->prone ? 1.0f : 0.0f, dt * 3);
  const float lean = w ? w->leanAmt : 0;
  model->transform()->SetLocalRotation(engine::Quaternion::Euler(80 * proneBlend_, 0, -14 * lean));
  model->transform()->SetLocalPosition({w ? w->leanPos * 0.4f : 0, 0.25f * proneBlend_, 0});
}

void PlayerBody::Reflect(engine::Reflector<PlayerBody>& r) {
  r.Field("body", &PlayerBody::body)
      .Field("player", &PlayerBody::player)
      .Field("switchTime", &PlayerBody::switchTime)
      .Field("shown", &PlayerBody::shown);
}

}  // namespace kits::fps
