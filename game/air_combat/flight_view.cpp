/*
 * Combines a camera that trails Target with a switch between several views. Awake enters this
 * object in Cameras, and other code can append more through AddCamera. SwitchCameras steps through
 * that list, while Update only watches that some camera in it is still enabled. The chase motion
 * in FixedUpdate runs whichever view is showing, so the chase camera is already in place when it
 * is switched back on.
 */
#include "game/air_combat/flight_view.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/air_combat/player_manager.h"
#include "game/air_combat/scene_query.h"

namespace outpost::SkyraidKit {

using engine::Vector3;

OUTPOST_REGISTER(FlightView);

namespace {
// Camera and listener switch together, so the sound is heard from the view that is shown.
void SetView(engine::GameObject* go, bool on) {
  if (auto* cam = go->GetComponent<engine::Camera>()) cam->SetEnabled(on);
  if (auto* ear = go->GetComponent<engine::AudioListener>()) ear->SetEnabled(on);
}
}  // namespace

void FlightView::Reflect(engine::Reflector<FlightView>& r) {
  r.Field("Target", &FlightView::Target)
      .Field("Cameras", &FlightView::Cameras)
      .Field("FollowSpeedMult", &FlightView::FollowSpeedMult)
      .Field("TurnSpeedMult", &FlightView::TurnSpeedMult)
      .Field("indexCamera", &FlightView::indexCamera);
  r.Op("SwitchCameras", &FlightView::SwitchCameras);
}

// The chase view takes the first place only if the list is still empty here.
void FlightView::Awake() { AddCamera(gameObject()); }

void FlightView::Start() {
  if (Target) return;
  if (PlayerManager* player = FindFirst<PlayerManager>()) Target = player->gameObject();
}

void FlightView::AddCamera(engine::GameObject* cam) {
  std::vector<engine::Ref<engine::GameObject>> longer;
  longer.reserve(Cameras.size() + 1);
  for (const auto& c : Cameras) longer.push_back(c);
  longer.emplace_back(cam);
  Cameras = std::move(longer);
}

void FlightView::SwitchCameras() {
  ++indexCamera;
  // Wraps round: with three views, index 2 is followed by 0. An empty list also gives 0, and the
  // check below then skips it.
  if (indexCamera >= static_cast<int>(Cameras.size())) indexCamera = 0;
  for (const auto& c : Cameras)
    if (c) SetView(c.get(), false);
  if (indexCamera < static_cast<int>(Cameras.size()))
    if (engine::GameObject* on = Cameras[static_cast<size_t>(indexCamera)].get()) SetView(on, true);
}

void FlightView::Update() {
  // Covers a view that vanished or was switched off elsewhere. indexCamera stays as it was, so the
  // next switch goes on from the old place.
  for (const auto& c : Cameras)
    if (c)
      if (auto* cam = c->GetComponent<engine::Camera>(); cam && cam->enabled()) return;
  // Never every view off: the chase view comes back.
  SetView(gameObject(), true);
}

void FlightView::FixedUpdate() {
  if (!Target) return;
  const float fdt = engine::Time::fixedDeltaTime();
  engine::Transform* t = transform();
  const engine::Transform* target = Target->transform();
  const Vector3 targetPos = target->position();
  t->LookAt(targetPos + target->forward() * Offset.x, Vector3::up);
  // Only the direction is smoothed here. With the default Offset it settles so that the goal lies
  // 10 behind the aircraft and 5 above it.
  positionTargetUp = Vector3::Lerp(positionTargetUp, -target->forward() + target->up() * Offset.y,
                                   fdt * TurnSpeedMult);
  const Vector3 goal = targetPos + positionTargetUp * Offset.z;
  const float d = Vector3::Distance(t->position(), goal);
  // The distance counts twice, in the weight and in the gap itself: with FollowSpeedMult 0.5 the
  // camera closes in at about 50 units per second from 10 away and 200 from 20 away.
  t->SetPosition(Vector3::Lerp(t->position(), goal, fdt * d * FollowSpeedMult));
}

}  // namespace outpost::SkyraidKit
