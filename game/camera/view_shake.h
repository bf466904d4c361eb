// ViewShake: the player's view trembles a little when the player fires, is hit or a blast goes
// off nearby (the player kit reports each with a strength, 0..1). Strengths add up to a trauma
// that decays in about a second; the view turns by Noise streams scaled by the trauma squared
// and by the player's camera shake setting (0 turns it off). It sits on the main camera after
// the camera rig: it takes back its last turn before the rig runs and adds the new one after,
// so the rig never sees it. Leans on Noise, FPSPlayer and the kit's control settings.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/ref.h"
#include "game/camera/noise.h"

namespace kits::fps {
class FPSPlayer;
}

namespace outpost {

class ViewShake : public engine::Component {
  OUTPOST_COMPONENT(ViewShake, engine::Component)

 public:
  ViewShake() = default;
  ViewShake(const ViewShake& other);

  // [SECTION] Scene-set
  engine::Ref<kits::fps::FPSPlayer> player;
  float maxAngle = 4;    // degrees at full trauma
  float decay = 1.3f;    // trauma lost per second
  float frequency = 18;  // noise units per second
  float scale = 1;       // the setting (read at start)

  // [SECTION] Runtime
  float trauma = 0;

  void Add(float amount);
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  static void Reflect(engine::Reflector<ViewShake>& r);

 private:
  std::optional<Noise> pitch_, yaw_, roll_;
  engine::Quaternion applied_;
};

}  // namespace outpost
