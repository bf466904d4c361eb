// DamageIndicator: the HUD's damage indicator. Around the crosshair it shows, for each hit the
// player takes, a red arc on the side the hit came from, turning with the view so it keeps
// pointing at the shooter, and fading out; heavier hits (against the mission's health, taken
// at start) show brighter. The mission answers DamageHudMission; whatever hurts the player
// calls ShowHit with where the hit came from. Leans on engine/ui and the main camera.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/ui/image.h"

namespace kits {

// What the indicator asks of the mission it plays in.
class DamageHudMission {
 public:
  virtual ~DamageHudMission() = default;
  virtual float PlayerHealth() const = 0;  // the player's full health in this mission
  // The mission in force: owner is its component, which must derive DamageHudMission.
  static void Register(engine::Component* owner);
  static DamageHudMission* Current();
};

class DamageIndicator : public engine::Component {
  OUTPOST_COMPONENT(DamageIndicator, engine::Component)

 public:
  static constexpr int kArcs = 8;

  float health = 100;                     // from the mission at start
  float fadeSeconds = 1.4f;               // scaled time an arc takes to fade
  float radius = 190;                     // canvas units from the crosshair to an arc's middle
  engine::Ref<engine::Transform> viewer;  // the view the arcs turn with; else the main camera
  std::vector<engine::Ref<engine::Image>> arcs;
  int shown = 0;  // hits shown so far

  // The arcs, made under this component's object (a rect centred on the crosshair).
  void Build();
  void Start() override;
  void Update() override;
  // A hit of `damage` from a shooter (or blast) at `source`.
  void ShowHit(const engine::Vector3& source, float damage);
  // A hit from a bearing relative to the view (0 ahead, 90 right), for scenes and checks.
  void ShowHitFromBearing(float degrees);
  // Arcs showing now.
  int activeArcs() const;
  // Where the newest arc still showing points (degrees from the view, 90 right), or false.
  bool NewestBearing(float& degrees) const;
  static DamageIndicator* Live();
  static void Reflect(engine::Reflector<DamageIndicator>& r);

 private:
  struct Hit {
    engine::Vector3 source;
    bool bearingOnly = false;
    float bearing = 0;
    float strength = 0;  // 0..1
    float age = 1e9f;
  };
  float Bearing(const Hit& h) const;
  void Place(int k, const Hit& h) const;
  void Redraw();
  std::vector<Hit> hits_;
};

}  // namespace kits
