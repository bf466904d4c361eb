/*
 * Puts the stored settings to work in the scene and looks after the cursor lock. Start loads and
 * applies them, Update does its work only in the keyboard-and-mouse scheme, and OnDisable gives
 * back the cursor and the look axes.
 */
#include "kits/fps/desktop_controls.h"

#include "engine/core/gameobject.h"
#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "kits/fps/fps_input.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/player_mission.h"
#include "kits/touch/touch_controls.h"
#include "kits/touch/touch_look_pad.h"

namespace kits::fps {

using engine::Cursor;
using engine::Input;

void DesktopControls::Start() {
  settings = ControlSettings::Load();
  settings.Apply();
  if (player && player->mouseLook) player->mouseLook->invertY = settings.invertY;
  const bool keyboard = settings.scheme == ControlSettings::Scheme::KeyboardMouse;
  if (TouchControls* t = touch.get()) {
    t->SetVisible(!keyboard);
    if (auto* pad = t->gameObject()->GetComponentInChildren<TouchLookPad>(true)) {
      // The pad's own value is kept the first time, so a repeated Start scales the original again:
      // 0.2 with a setting of 2 stays at 0.4 and does not become 0.8.
      if (touchLook_ == 0) touchLook_ = pad->sensitivity;
      pad->sensitivity = touchLook_ * settings.lookSensitivity;
    }
  }
  if (keyboard) Cursor::SetLocked(true);
}

void DesktopControls::Update() {
  if (settings.scheme != ControlSettings::Scheme::KeyboardMouse) return;
  PlayerMission* m = PlayerMission::Current();
  const bool paused = m && m->Paused();
  if (paused) {
    Cursor::SetLocked(false);  // the pause panel wants the pointer
  } else if (!Cursor::locked() && (wasPaused_ || Input::GetMouseButtonDown(0))) {
    Cursor::SetLocked(true);  // back from the pause, or a click in the view
  }
  // Remembered for the next frame: the first unpaused frame still finds this true and locks the
  // cursor without waiting for a click.
  wasPaused_ = paused;
}

void DesktopControls::OnDisable() {
  Cursor::SetLocked(false);
  // Other scenes read the look axes their own way (the mouse flies the aircraft).
  engine::InputMap::RestoreDefault(names::kMouseX);
  engine::InputMap::RestoreDefault(names::kMouseY);
}

void DesktopControls::Reflect(engine::Reflector<DesktopControls>& r) {
  r.Field("player", &DesktopControls::player)
      .Field("touch", &DesktopControls::touch)
      .Computed("scheme",
                [](const DesktopControls& d) {
                  return engine::Value::Int(static_cast<int>(d.settings.scheme));
                })
      .Computed("cursorLocked", [](const DesktopControls&) {
        return engine::Value::Bool(engine::Cursor::locked());
      });
}

}  // namespace kits::fps
