// TouchControls: the hub of the on-screen controls under it (sticks, buttons, the look pad). Each
// frame it asks every active control what it reports and hands that to the engine's input by
// name (InputFeed::SetAxis / SetButton), so game code reads touch exactly as it reads keys, mice
// and controllers; a name a control stops reporting is handed back (ClearAxis / button up), so
// the other devices take over again. It is also the axis reader: GetAxis / GetButton give what
// the touch controls report this frame, before the engine sees it. Many fingers work at once:
// every control follows its own finger. Leans on engine/input's feed and engine/core.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace kits {

class TouchControls;

// What a control reports for one frame.
class TouchControl {
 public:
  virtual ~TouchControl() = default;
  virtual void Report(TouchControls& hub) = 0;
  // Forget every finger (the controls were hidden or the game paused).
  virtual void ReleaseTouches() = 0;
};

class TouchControls : public engine::Component {
  OUTPOST_COMPONENT(TouchControls, engine::Component)

 public:
  TouchControls() = default;
  TouchControls(const TouchControls& other) : Component(other) {}

  // [SECTION] Axis reader (this frame's reports)
  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool Reports(std::string_view name) const;  // an axis or button some control holds now

  // [SECTION] Called by controls from Report
  // Axes from several controls add up; buttons from several are held when any holds them.
  void AddAxis(const std::string& name, float value);
  void HoldButton(const std::string& name);

  // Shows or hides every control (the desktop scheme hides them); hiding lets go of all.
  void SetVisible(bool on);
  bool visible() const;

  void Update() override;
  void OnDisable() override;
  static void Reflect(engine::Reflector<TouchControls>& r);

 private:
  void Hand();  // passes this frame's reports to the engine's input
  std::map<std::string, float, std::less<>> axes_, handedAxes_;
  std::map<std::string, bool, std::less<>> buttons_, handedButtons_;
};

}  // namespace kits
