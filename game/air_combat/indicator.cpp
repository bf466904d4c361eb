/*
 * Draws the crosshair and target markers in the GUI pass from the camera and Mode that Update
 * chose. DrawNavEnemy filters the tagged objects by the aircraft's nose and distance, then
 * DrawTargetLockon checks each against the camera and projects it. A tag's index in TargetTag is
 * also its marker's index in NavTexture, so the two lists must keep the same order.
 * ModernIndicator replaces OnGUI and reuses the rest.
 */
#include "game/air_combat/indicator.h"

#include <cstdio>

#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "kits/aircraft_weapons/target_cache.h"

namespace outpost::SkyraidKit {

using engine::GUI;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

OUTPOST_REGISTER(Indicator);
OUTPOST_REGISTER(ModernIndicator);

void Indicator::Reflect(engine::Reflector<Indicator>& r) {
  r.Field("TargetTag", &Indicator::TargetTag)
      .Field("DistanceSee", &Indicator::DistanceSee)
      .Field("Alpha", &Indicator::Alpha)
      .Field("CockpitCamera", &Indicator::CockpitCamera)
      .Field("PrimaryCameraIndex", &Indicator::PrimaryCameraIndex)
      .Field("Show", &Indicator::Show)
      .Field("Mode", &Indicator::Mode)
      .Field("flight", &Indicator::flight)
      .Field("CurrentCamera", &Indicator::CurrentCamera);
  r.Computed("markersDrawn",
             [](const Indicator& i) { return engine::Value::Int(i.markersDrawn()); });
}

void Indicator::Awake() {
  // A list filled beforehand is kept. PlayerManager::Start reads this list, so it has to be filled
  // by then.
  if (CockpitCamera.empty())
    for (engine::Camera* cam : gameObject()->GetComponentsInChildren<engine::Camera>(true))
      CockpitCamera.emplace_back(cam);
  flight = GetComponent<FlightSystem>();
}

void Indicator::Update() {
  if (!CurrentCamera) {
    CurrentCamera = engine::Camera::main();
    if (!CurrentCamera) CurrentCamera = engine::Camera::current();
  }
  // After a view switch the camera now drawing takes over, so markers are projected through the
  // view the player sees.
  if (engine::Camera* drawing = engine::Camera::current();
      drawing && drawing != CurrentCamera.get())
    CurrentCamera = drawing;
  // Worked out afresh each frame. An index outside the list, an empty entry or a disabled camera
  // all leave the chase view.
  Mode = NavMode::Third;
  if (PrimaryCameraIndex >= 0 && PrimaryCameraIndex < static_cast<int>(CockpitCamera.size()))
    if (engine::Camera* cockpit = CockpitCamera[static_cast<size_t>(PrimaryCameraIndex)].get();
        cockpit && cockpit->enabled())
      Mode = NavMode::Cockpit;
}

// Callers check the texture first, since it is dereferenced here.
void Indicator::DrawAtOwnSize(const std::shared_ptr<engine::Texture>& t, float x, float y) {
  GUI::DrawTexture(Rect(x, y, static_cast<float>(t->width), static_cast<float>(t->height)), t);
}

void Indicator::OnGUI() {
  markers_ = 0;
  if (!Show) return;
  GUI::color = engine::Color(1, 1, 1, Alpha);
  if (Mode == NavMode::None) return;
  const bool cockpit = Mode == NavMode::Cockpit;
  const std::shared_ptr<engine::Texture>& cross = cockpit ? Crosshair_in : Crosshair;
  const Vector2 offset = cockpit ? CrosshairOffset_in : CrosshairOffset;
  if (cross) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // Centred, then shifted by the offset: on a screen 1280 wide, a 64 pixel crosshair with no
    // offset starts at 640 - 32 = 608.
    DrawAtOwnSize(cross,
                  offset.x + static_cast<float>(w / 2) - static_cast<float>(cross->width) / 2,
                  static_cast<float>(h / 2) - static_cast<float>(cross->height) / 2 + offset.y);
  }
  DrawNavEnemy();
}

void Indicator::DrawNavEnemy() {
  const engine::Transform* own = transform();
  // The tag lists of this frame, shared with the guns' and seekers' searches.
  for (size_t i = 0; i < TargetTag.size(); ++i)
    for (const auto& ref : kits::TargetCache::Tagged(TargetTag[i])) {
      engine::GameObject* target = ref.get();
      // An entry in the shared list may be empty, about to be destroyed or switched off by the
      // time it is drawn.
      if (!target || target->destroyPending() || !target->activeInHierarchy()) continue;
      // Measured from the aircraft, not the camera. A target 400 ahead and 300 to the side gives
      // 0.8 at distance 500 and passes; 300 ahead and 400 to the side gives 0.6 and does not.
      const Vector3 to = target->transform()->position() - own->position();
      // Within about 45.6 degrees of the nose, and in sight.
      if (Vector3::Dot(to.normalized(), own->forward()) >= 0.7f && to.magnitude() < DistanceSee)
        DrawTargetLockon(target->transform(), static_cast<int>(i));
    }
}

void Indicator::DrawTargetLockon(engine::Transform* aimtarget, int type) {
  engine::Camera* cam = CurrentCamera.get();
  if (!cam || !aimtarget) return;
  const Vector3 at = aimtarget->position();
  const engine::Transform* view = cam->transform();
  // Within 60 degrees of the camera's axis. This also drops points behind the camera, which have
  // no proper place on the screen.
  if (Vector3::Dot((at - view->position()).normalized(), view->forward()) <= 0.5f) return;
  // A tag beyond the end of NavTexture gets no marker.
  if (type < 0 || type >= static_cast<int>(NavTexture.size())) return;
  const std::shared_ptr<engine::Texture>& t = NavTexture[static_cast<size_t>(type)];
  if (!t) return;
  const Vector3 s = cam->WorldToScreenPoint(at);
  const auto h = static_cast<float>(engine::Screen::height());
  // Screen y counts up from the bottom and GUI y down from the top, hence the flip: at height 720,
  // a target at 500 with a 32 pixel marker is drawn from 720 - 500 - 16 = 204.
  DrawAtOwnSize(t, s.x - static_cast<float>(t->width) / 2,
                h - s.y - static_cast<float>(t->height) / 2);
  // Counted after all the early returns, so targets left undrawn are not included.
  ++markers_;
}

void ModernIndicator::OnGUI() {
  markers_ = 0;
  if (!Show) return;
  GUI::color = engine::Color::green;
  if (Mode != NavMode::Cockpit) return;
  const int wi = engine::Screen::width(), hi = engine::Screen::height();
  const auto halfW = static_cast<float>(wi / 2), halfH = static_cast<float>(hi / 2);
  if (Crosshair_in)
    DrawAtOwnSize(Crosshair_in,
                  halfW - static_cast<float>(Crosshair_in->width) / 2 + CrosshairOffset.x,
                  halfH - static_cast<float>(Crosshair_in->height) / 2 + CrosshairOffset.y);
  // Drawn before the rotation below, so that the markers stay on their targets when the aircraft
  // banks.
  DrawNavEnemy();

  // The horizon turns with the bank.
  const engine::Matrix4x4 saved = GUI::matrix;
  const engine::Transform* own = transform();
  engine::GUIUtility::RotateAroundPivot(own->rotation().eulerAngles().z, Vector2(halfW, halfH));
  if (HlineTexture)
    DrawAtOwnSize(HlineTexture, halfW - static_cast<float>(HlineTexture->width) / 2,
                  halfH - static_cast<float>(HlineTexture->height) / 2);
  if (HlineStepTexture) {
    // Five repeats over 400 pixels, one repeat scrolled per 100 units of altitude.
    const auto tw = static_cast<float>(HlineStepTexture->width);
    // The texture coordinates run past 1, so the strip relies on a repeating texture. Each repeat
    // is 80 pixels high; at altitude 250 the strip starts 2.5 repeats in.
    GUI::DrawTextureWithTexCoords(Rect(halfW - tw / 2, halfH - 200, tw, 400), HlineStepTexture,
                                  Rect(1, own->position().y * 0.01f, 1, 5));
  }
  // Without this the speed text below would turn with the bank too.
  GUI::matrix = saved;

  // Stays 0 when there is no flight system or it has no rigid body.
  float speed = 0;
  if (flight)
    if (auto* body = flight->GetComponent<engine::Rigidbody>())
      speed = body->velocity().magnitude();
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(speed));
  engine::GUIStyle style = GUI::CurrentSkin().label;
  style.alignment = engine::TextAnchor::UpperLeft;
  GUI::Label(Rect(halfW - 170, halfH - 150, 400, 30), text, style);
}

}  // namespace outpost::SkyraidKit
