// FlightView: the chase camera of an air battle. Every physics step it swings behind and above
// the player's aircraft with a lag that grows with the distance, looking a little ahead of the
// nose. It also keeps the list of switchable views (its own, then the aircraft's cockpit
// cameras): exactly one is on at a time, and if every view gets switched off the chase view
// comes back. Leans on engine/core, engine/render and engine/audio.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/vector3.h"
#include "game/air_combat/skyraid_game.h"

namespace outpost::SkyraidKit {

class FlightView : public engine::Component {
  SKYRAID_COMPONENT(FlightView, engine::Component)

 public:
  FlightView() = default;
  FlightView(const FlightView&) = default;

  engine::Ref<engine::GameObject> Target;                // the aircraft followed
  std::vector<engine::Ref<engine::GameObject>> Cameras;  // switchable views
  float FollowSpeedMult = 0.5f;
  float TurnSpeedMult = 5;
  int indexCamera = 0;
  engine::Vector3 Offset{10, 0.5f, 10};  // look-ahead, height factor, follow distance
  engine::Vector3 positionTargetUp;      // smoothed direction from the target to the camera

  void AddCamera(engine::GameObject* cam);
  void SwitchCameras();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  static void Reflect(engine::Reflector<FlightView>& r);
};

}  // namespace outpost::SkyraidKit
