/*
 * Reported shakes raise a clamped trauma, which each late frame turns into a small rotation on top
 * of the camera's own. Update and LateUpdate work as a pair through applied_: what one adds, the
 * other removes in the next frame.
 */
#include "game/camera/view_shake.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "kits/fps/control_settings.h"
#include "kits/fps/fps_player.h"

namespace outpost {

using engine::Quaternion;

ViewShake::ViewShake(const ViewShake& o)
    : Component(o), maxAngle(o.maxAngle), decay(o.decay), frequency(o.frequency), scale(o.scale) {}

// The sum stops at 1, so 0.8 + 0.5 gives 1 and rapid reports can't push the angle past its limit.
void ViewShake::Add(float amount) { trauma = engine::Mathf::Clamp01(trauma + amount); }

void ViewShake::Start() {
  scale = kits::fps::ControlSettings::Load().cameraShake;
  pitch_.emplace(frequency);
  yaw_.emplace(frequency);
  roll_.emplace(frequency);
  if (player) {
    engine::Ref<ViewShake> self(this);
    player->onShake.AddListener([self](float amount) {
      if (self) self->Add(amount);
    });
  }
}

void ViewShake::Update() {
  // Give back last frame's turn before anything else moves the camera.
  transform()->SetLocalRotation(transform()->localRotation() * Quaternion::Inverse(applied_));
  // Cleared so that a LateUpdate that returns early leaves nothing for the next Update to undo.
  applied_ = Quaternion::identity;
}

void ViewShake::LateUpdate() {
  if (!pitch_) return;
  const float dt = engine::Time::deltaTime();
  trauma = engine::Mathf::MoveTowards(trauma, 0, decay * dt);
  const float p = pitch_->Update(), y = yaw_->Update(), r = roll_->Update();
  // Squaring makes weak shakes much smaller: trauma 0.5 with maxAngle 4 and scale 1 gives 0.25 * 4
  // = 1 degree.
  const float a = trauma * trauma * maxAngle * scale;
  if (a <= 0) return;
  applied_ = Quaternion::Euler(p * a, y * a, r * a * 0.5f);
  transform()->SetLocalRotation(transform()->localRotation() * applied_);
}

void ViewShake::Reflect(engine::Reflector<ViewShake>& r) {
  r.Field("player", &ViewShake::player)
      .Field("maxAngle", &ViewShake::maxAngle)
      .Field("scale", &ViewShake::scale)
      .Field("trauma", &ViewShake::trauma);
  r.Op("Add", &ViewShake::Add);
}

}  // namespace outpost
