// ControlsPage: the settings page's controls: the scheme (touch controls with the mouse as a
// finger, or keyboard and mouse with the cursor captured), look and controller sensitivity,
// invert-Y, camera shake, and a key for every action (press the action's button, then the key;
// escape keeps the old one). Every change is kept at once. Leans on the player kit's control
// settings and engine/ui's widgets.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "kits/fps/control_settings.h"

namespace outpost {

class ControlsPage : public engine::Component {
  OUTPOST_COMPONENT(ControlsPage, engine::Component)

 public:
  // [SECTION] Scene-set
  engine::Ref<engine::Toggle> keyboardScheme, invertY;
  engine::Ref<engine::Slider> look, pad, shake;
  std::vector<engine::Ref<engine::Text>> keyLabels;  // in the order of the actions
  engine::Ref<engine::Text> hint;

  // [SECTION] Runtime
  int waitingFor = -1;  // the action whose key is being asked for

  void SetKeyboardScheme(bool on);
  void SetInvertY(bool on);
  void SetLook(float v);
  void SetPad(float v);
  void SetShake(float v);
  void Rebind(int action);
  void ResetControls();

  void OnEnable() override;
  void Update() override;
  static void Reflect(engine::Reflector<ControlsPage>& r);

 private:
  void Show();
  void Keep();
  kits::fps::ControlSettings settings_;
  bool armed_ = false;  // every key was up since the ask (the click itself is no answer)
  bool showing_ = false;
};

}  // namespace outpost
