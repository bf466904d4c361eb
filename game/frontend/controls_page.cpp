/*
 * Edits a private copy of the control settings and stores it after each change. OnEnable loads the
 * copy and Show pushes it into the widgets; a setter changes one field and calls Keep. Binding a
 * key spans several frames: Rebind picks the action, then Update waits for all keys to be up and
 * takes the next press.
 */
#include "game/frontend/controls_page.h"

#include "engine/input/input.h"

namespace outpost {

using kits::fps::ControlSettings;

// Loading on each enable picks up settings stored elsewhere in the meantime, and a key request
// left open is dropped.
void ControlsPage::OnEnable() {
  settings_ = ControlSettings::Load();
  waitingFor = -1;
  Show();
}

void ControlsPage::Show() {
  showing_ = true;  // the widgets' own change events are not the player's
  if (keyboardScheme)
    keyboardScheme->SetIsOn(settings_.scheme == ControlSettings::Scheme::KeyboardMouse, false);
  if (invertY) invertY->SetIsOn(settings_.invertY, false);
  if (look) look->SetValue(settings_.lookSensitivity, false);
  if (pad) pad->SetValue(settings_.padSensitivity, false);
  if (shake) shake->SetValue(settings_.cameraShake, false);
  const auto& actions = ControlSettings::Actions();
  // Stops at the shorter of the two lists, so surplus labels keep their text and surplus actions
  // go without one.
  for (size_t i = 0; i < keyLabels.size() && i < actions.size(); ++i)
    if (engine::Text* t = keyLabels[i].get())
      t->text = static_cast<int>(i) == waitingFor ? "PRESS A KEY"
                                                  : ControlSettings::KeyLabel(settings_.keys[i]);
  if (hint)
    hint->text = waitingFor >= 0
                     ? "press the key for " +
                           std::string(actions[static_cast<size_t>(waitingFor)].caption) +
                           ", or escape to keep it"
                     : "";
  showing_ = false;
}

void ControlsPage::Keep() {
  settings_.Save();  // the player's scenes bind them when they start
}

void ControlsPage::SetKeyboardScheme(bool on) {
  if (showing_) return;
  settings_.scheme = on ? ControlSettings::Scheme::KeyboardMouse : ControlSettings::Scheme::Touch;
  Keep();
}

void ControlsPage::SetInvertY(bool on) {
  if (showing_) return;
  settings_.invertY = on;
  Keep();
}

void ControlsPage::SetLook(float v) {
  if (showing_) return;
  settings_.lookSensitivity = v;
  Keep();
}

void ControlsPage::SetPad(float v) {
  if (showing_) return;
  settings_.padSensitivity = v;
  Keep();
}

void ControlsPage::SetShake(float v) {
  if (showing_) return;
  settings_.cameraShake = v;
  Keep();
}

void ControlsPage::Rebind(int action) {
  // A bad index is refused here because Show and Update use waitingFor to index the actions
  // unchecked above.
  if (action < 0 || action >= static_cast<int>(ControlSettings::Actions().size())) return;
  waitingFor = action;
  // Disarming again also covers a switch from one waiting action to another.
  armed_ = false;
  Show();
}

void ControlsPage::ResetControls() {
  // Replaces the whole copy, scheme and slider values as well as keys.
  settings_ = ControlSettings::Defaults();
  waitingFor = -1;
  Keep();
  Show();
}

void ControlsPage::Update() {
  if (waitingFor < 0) return;
  if (!armed_) {
    // Presses count only from the frame after all keys were up, since this frame returns either
    // way.
    armed_ = !engine::Input::anyKey();
    return;
  }
  // Codes from PadA upwards are not accepted as an answer. If several keys go down in one frame,
  // the lowest code wins and the rest are ignored.
  for (int k = 1; k < static_cast<int>(engine::KeyCode::PadA); ++k) {
    const auto key = static_cast<engine::KeyCode>(k);
    if (!engine::Input::GetKeyDown(key)) continue;
    if (key != engine::KeyCode::Escape) {
      settings_.SetKey(ControlSettings::Actions()[static_cast<size_t>(waitingFor)].name, key);
      Keep();
    }
    waitingFor = -1;
    Show();
    return;
  }
}

void ControlsPage::Reflect(engine::Reflector<ControlsPage>& r) {
  r.Field("waitingFor", &ControlsPage::waitingFor);
  r.Op("SetKeyboardScheme", &ControlsPage::SetKeyboardScheme);
  r.Op("SetInvertY", &ControlsPage::SetInvertY);
  r.Op("SetLook", &ControlsPage::SetLook);
  r.Op("SetPad", &ControlsPage::SetPad);
  r.Op("SetShake", &ControlsPage::SetShake);
  r.Op("Rebind", &ControlsPage::Rebind);
  r.Op("ResetControls", &ControlsPage::ResetControls);
}

}  // namespace outpost
