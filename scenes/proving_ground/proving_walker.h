// The proving ground's soldiers: each walks its agent to random reachable points, feeds the
// animator its speed, and looks out for soldiers of the other teams as soldiers' rules have
// it: every 0.3 s (the walkers take turns, so a frame looks for a few of them) it finds the
// nearest one within sight range and its view cone, and sees it when nothing stands between
// them. Candidates come from a grid of the walkers rebuilt once a frame, so a look costs the
// few walkers nearby, not the whole crowd.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace outpost {

class ProvingWalker : public engine::Component {
  OUTPOST_COMPONENT(ProvingWalker, engine::Component)

 public:
  static constexpr float kLookInterval = 0.3f;  // seconds between looks
  static constexpr float kEyeHeight = 1.6f;

  float range = 30.0f;  // metres from the centre to choose goals in
  int team = 0;
  float sightRange = 30.0f;
  float sightHalfAngle = 60.0f;  // degrees either side of straight ahead
  int arrivals = 0;
  int looks = 0;
  int sightings = 0;  // looks that saw someone
  bool offMesh = false;
  engine::Ref<engine::GameObject> inSight;  // who the last look saw (none: nobody)

  ProvingWalker() = default;
  ProvingWalker(const ProvingWalker& other);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void Look();
  static void Reflect(engine::Reflector<ProvingWalker>& r);

 private:
  void PickGoal();
  engine::Ref<engine::NavMeshAgent> agent_;
  engine::Ref<engine::Animator> animator_;
  float untilLook_ = 0;
  bool listed_ = false;
};

}  // namespace outpost
