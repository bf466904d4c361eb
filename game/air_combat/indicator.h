// Indicator: the player aircraft's crosshair and target markers. It follows which camera is
// in use, so the crosshair matches the chase or the cockpit view, and marks every enemy ahead
// of the nose and within sight with the marker of its tag, centred on where it shows on
// screen. ModernIndicator is the cockpit-only variant with an artificial horizon, a pitch
// ladder scrolling with altitude and the airspeed. Leans on flight_system.h, engine/render
// and engine/ui.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/render/camera.h"
#include "engine/ui/gui.h"
#include "game/air_combat/flight_system.h"

namespace outpost::SkyraidKit {

enum class NavMode { Third = 0, Cockpit = 1, None = 2 };

class Indicator : public engine::Component {
  SKYRAID_COMPONENT(Indicator, engine::Component)

 public:
  Indicator() = default;
  Indicator(const Indicator&) = default;

  std::vector<std::string> TargetTag;                        // tags that get markers
  std::vector<std::shared_ptr<engine::Texture>> NavTexture;  // marker per tag
  std::shared_ptr<engine::Texture> Crosshair;                // chase view
  std::shared_ptr<engine::Texture> Crosshair_in;             // cockpit view
  engine::Vector2 CrosshairOffset;
  engine::Vector2 CrosshairOffset_in;
  float DistanceSee = 800;
  float Alpha = 0.7f;
  std::vector<engine::Ref<engine::Camera>> CockpitCamera;
  int PrimaryCameraIndex = 0;
  bool Show = true;
  NavMode Mode = NavMode::Third;
  engine::Ref<FlightSystem> flight;
  engine::Ref<engine::Camera> CurrentCamera;

  void DrawTargetLockon(engine::Transform* aimtarget, int type);
  void DrawNavEnemy();
  // Markers drawn in the last GUI pass (tests and scenarios read it).
  int markersDrawn() const { return markers_; }

  void Awake() override;
  void Update() override;
  void OnGUI() override;
  static void Reflect(engine::Reflector<Indicator>& r);

 protected:
  // Draws a texture at its own size with its top-left corner at (x, y) (GUI pixels).
  static void DrawAtOwnSize(const std::shared_ptr<engine::Texture>& t, float x, float y);
  int markers_ = 0;
};

class ModernIndicator : public Indicator {
  SKYRAID_COMPONENT(ModernIndicator, Indicator)

 public:
  ModernIndicator() = default;
  ModernIndicator(const ModernIndicator&) = default;

  std::shared_ptr<engine::Texture> HlineTexture;      // the horizon line
  std::shared_ptr<engine::Texture> HlineStepTexture;  // the pitch ladder strip

  void OnGUI() override;
};

}  // namespace outpost::SkyraidKit
