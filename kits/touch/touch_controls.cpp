/*
 * Gathers the controls' reports into maps and passes them to the engine's input. Update empties
 * the maps, lets the controls refill them through AddAxis and HoldButton, then calls Hand, which
 * compares them with what it handed last time. The readers use the same maps.
 */
#include "kits/touch/touch_controls.h"

#include "engine/core/gameobject.h"
#include "engine/input/input_feed.h"

namespace kits {

float TouchControls::GetAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

bool TouchControls::GetButton(std::string_view name) const { return buttons_.count(name) > 0; }

bool TouchControls::Reports(std::string_view name) const {
  return axes_.count(name) > 0 || buttons_.count(name) > 0;
}

// A new name starts at 0, so two reports of 0.5 give 1; a report of 0 still makes an entry, which
// keeps Hand from clearing the axis.
void TouchControls::AddAxis(const std::string& name, float value) { axes_[name] += value; }

void TouchControls::HoldButton(const std::string& name) { buttons_[name] = true; }

void TouchControls::SetVisible(bool on) {
  if (!on)
    for (TouchControl* c : gameObject()->GetComponentsInChildren<TouchControl>(true))
      c->ReleaseTouches();
  for (const auto& child : gameObject()->children()) child->SetActive(on);
}

bool TouchControls::visible() const {
  for (const auto& child : gameObject()->children())
    if (child->activeSelf()) return true;
  return false;
}

void TouchControls::Update() {
  axes_.clear();
  buttons_.clear();
  for (TouchControl* c : gameObject()->GetComponentsInChildren<TouchControl>()) c->Report(*this);
  Hand();
}

void TouchControls::OnDisable() {
  // With the maps empty, Hand clears every axis and lifts every button it handed before.
  axes_.clear();
  buttons_.clear();
  Hand();
}

void TouchControls::Hand() {
  // Axes are handed every frame they are reported (drags report per-frame deltas).
  for (const auto& [name, v] : axes_) engine::InputFeed::SetAxis(name, v);
  for (const auto& [name, v] : handedAxes_)
    if (!axes_.count(name)) engine::InputFeed::ClearAxis(name);
  // Buttons go out only on a change: one held for three frames gets a single true, then false on
  // the fourth.
  for (const auto& [name, on] : buttons_)
    if (!handedButtons_.count(name)) engine::InputFeed::SetButton(name, true);
  for (const auto& [name, on] : handedButtons_)
    if (!buttons_.count(name)) engine::InputFeed::SetButton(name, false);
  handedAxes_ = axes_;
  handedButtons_ = buttons_;
}

void TouchControls::Reflect(engine::Reflector<TouchControls>& r) {
  r.Computed("visible", [](const TouchControls& t) { return engine::Value::Bool(t.visible()); });
}

}  // namespace kits
