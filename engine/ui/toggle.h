// Toggle: an on/off widget whose mark graphic shows while on; in a ToggleGroup at most one is
// on (exactly one unless the group allows switching all off). Leans on Selectable.
#pragma once

#include <vector>

#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  OUTPOST_COMPONENT(Toggle, Selectable)

 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;  // the check mark

  bool isOn() const { return isOn_; }
  // Fires onValueChanged(isOn) when the value changed and notify is set.
  void SetIsOn(bool on, bool notify = true);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const RefRemap& map) override;
  static void Reflect(Reflector<Toggle>& r);

 private:
  friend class ToggleGroup;
  void SetIsOnOp(bool on) { SetIsOn(on); }
  void ShowMark();
  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
  OUTPOST_COMPONENT(ToggleGroup, Component)

 public:
  ToggleGroup() = default;
  // A copy starts with no members; its toggles join it as they are enabled.
  ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  // Switches every other member off once t is on.
  void NotifyToggleOn(Toggle* t, bool notify = true);
  // With switch-off disallowed and several on, keeps the first; none on: turns the first on.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }
  static void Reflect(Reflector<ToggleGroup>& r);

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
