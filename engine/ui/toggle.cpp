/*
 * Holds an on/off state, shows it through the mark's alpha, and keeps grouped toggles exclusive.
 * Clicks and scripted calls go through SetIsOn, which consults the group before switching off and
 * has it switch the others off after switching on. Toggles join their group's list when enabled
 * and leave it when disabled, so a disabled toggle changes freely.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/gameobject.h"

namespace engine {

OUTPOST_REGISTER(Toggle);
OUTPOST_REGISTER(ToggleGroup);

void Toggle::Reflect(Reflector<Toggle>& r) {
  r.Computed("isOn", [](const Toggle& t) { return Value::Bool(t.isOn()); })
      .Field("graphic", &Toggle::graphic)
      .Op("SetIsOn", &Toggle::SetIsOnOp);
}

void Toggle::ShowMark() {
  if (Graphic* g = graphic.get()) g->SetAlphaMultiplier(isOn_ ? 1.0f : 0.0f);
}

void Toggle::SetIsOn(bool on, bool notify) {
  ToggleGroup* g = group_.get();
  const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  // The last one on in a group that must keep one stays on.
  if (!on && isOn_ && grouped && !g->allowSwitchOff) {
    bool othersOn = false;
    for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
    if (!othersOn) return;
  }
  if (isOn_ == on) return;
  // State and mark change before any event. The other members are then switched off, and their
  // events fire ahead of this toggle's own.
  isOn_ = on;
  ShowMark();
  if (on && grouped) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* g) {
  // Leaves the old group first, so the toggle is never listed in two. A disabled toggle only
  // stores the group and registers in OnEnable.
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = Ref<ToggleGroup>(g);
  if (g && isActiveAndEnabled()) {
    g->Register(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) g->Register(this);
  ShowMark();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
  Selectable::OnDisable();
}

void Toggle::RemapReferences(const RefRemap& map) {
  onValueChanged.Remap(map);
  RemapRefs(group_, map);
}

// [SECTION] ToggleGroup

void ToggleGroup::Reflect(Reflector<ToggleGroup>& r) {
  r.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::Register(Toggle* t) {
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  // Also drops entries whose toggle is gone.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  // Walks a copy, because a handler may enable, disable or regroup toggles and so change toggles_
  // during the loop.
  for (auto& r : std::vector<Ref<Toggle>>(toggles_)) {
    Toggle* t = r.get();
    if (!t || t == on || !t->isOn_) continue;
    t->isOn_ = false;
    t->ShowMark();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool keep = allowSwitchOff;
  // Lifted for the loop, since SetIsOn would otherwise refuse to switch off the last member; the
  // old setting is put back afterwards.
  allowSwitchOff = true;
  for (Toggle* t : ActiveToggles()) t->SetIsOn(false, notify);
  allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff) return;
  std::vector<Toggle*> on = ActiveToggles();
  if (on.empty()) {
    for (auto& r : toggles_)
      if (Toggle* t = r.get()) {
        t->SetIsOn(true);
        return;
      }
    return;
  }
  // First means first in registration order, which is the order toggles were enabled or added.
  if (on.size() > 1) NotifyToggleOn(on.front());
}

}  // namespace engine
