// The training range's targets and their bell. PopUpTarget is a soldier-shaped board on a
// hinge: any hit knocks it flat (a head hit counts as a headshot) and it stands up again after
// downTime; what it took goes to the range's tally. RangeBell answers the use action by raising
// every target and clearing the tally. Leans on the player kit's IDamageable and IUsable.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "kits/fps/interactions.h"

namespace outpost::training {

// What the range has seen since the bell last rang.
struct RangeTally {
  int hits = 0;
  int headshots = 0;
  float farthest = 0;  // metres, of the farthest target knocked down
  static RangeTally& Current();
};

class PopUpTarget : public engine::Component, public kits::fps::IDamageable {
  OUTPOST_COMPONENT(PopUpTarget, engine::Component)

 public:
  float distance = 10;  // from the firing line, for the tally
  float downTime = 2.5f;
  engine::Ref<engine::GameObject> hinge;  // tips back about its x axis

  bool down = false;
  int hits = 0;
  int headshots = 0;
  float angle = 0;

  bool TakeDamage(const kits::fps::DamageInfo& hit) override;
  void Raise();
  void Update() override;
  static void Reflect(engine::Reflector<PopUpTarget>& r);

  // A target standing at `at`, facing the firing line at the origin side (-z).
  static PopUpTarget* Build(const engine::Vector3& at, float distance);

 private:
  float downSince_ = 0;
};

class RangeBell : public engine::Component, public kits::fps::IUsable {
  OUTPOST_COMPONENT(RangeBell, engine::Component)

 public:
  std::vector<engine::Ref<PopUpTarget>> targets;  // scene-set
  int rung = 0;
  bool CanUse(engine::GameObject*) const override { return true; }
  void Use(engine::GameObject* user) override;
  void Ring();
  static void Reflect(engine::Reflector<RangeBell>& r);
};

}  // namespace outpost::training
