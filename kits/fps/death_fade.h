// DeathFade: a black screen over everything that fades in over fadeTime (1.2 s) when the player
// dies where death is not the end. In the mission's revive mode, when the screen is black it
// counts the death on the player's side; at the mission's death target it calls LevelFail and
// stays black, otherwise the player comes back with 500 more hit points at the mission's
// return point and a second later the screen clears. A scene without a mission revives the
// player at full health where it started. Leans on engine/ui's Image, FPSPlayer and
// PlayerMission.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/ui/image.h"

namespace kits::fps {

class FPSPlayer;

class DeathFade : public engine::Component {
  OUTPOST_COMPONENT(DeathFade, engine::Component)

 public:
  // [SECTION] Scene-set
  engine::Ref<engine::Image> fadeImage;  // full screen, black
  float fadeTime = 1.2f;
  float reviveHitPoints = 500;
  float holdTime = 1;  // black after the revival, before it clears

  // [SECTION] Runtime
  bool fading = false;
  float alpha = 0;

  // The player died: fade, then count the death and revive or fail.
  void PlayerDied(FPSPlayer& player);
  // Fade to black, bring the player back with hitPoints more at feet, clear.
  void FadeAndRevive(FPSPlayer& player, float hitPoints, const engine::Vector3& feet);

  void Start() override;
  static void Reflect(engine::Reflector<DeathFade>& r);

 private:
  engine::Coroutine Fade(engine::Ref<FPSPlayer> player, bool countDeath, float hitPoints,
                         engine::Vector3 feet);
  void Show(float a);
};

}  // namespace kits::fps
