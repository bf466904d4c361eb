/*
 * Runs the black screen between the player's death and return. PlayerDied and FadeAndRevive both
 * start the Fade coroutine, which darkens frame by frame, revives the player while the screen is
 * black, then waits and clears. Show keeps alpha, the image and its touch blocking in step.
 */
#include "kits/fps/death_fade.h"

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/player_mission.h"

namespace kits::fps {

void DeathFade::Start() { Show(0); }

void DeathFade::Show(float a) {
  alpha = a;
  if (engine::Image* img = fadeImage.get()) {
    img->color.a = a;
    img->raycastTarget = a > 0;  // a black screen takes the touches
    img->gameObject()->SetActive(a > 0);
  }
}

void DeathFade::PlayerDied(FPSPlayer& player) {
  PlayerMission* m = PlayerMission::Current();
  const bool counted = m && m->Mode() == kReviveMode;
  engine::Vector3 back = player.spawnPosition;
  if (counted && m->NewPos()) back = m->NewPos()->position();
  StartCoroutine(Fade(engine::Ref<FPSPlayer>(&player), counted,
                      counted ? reviveHitPoints : player.maximumHitPoints, back));
}

void DeathFade::FadeAndRevive(FPSPlayer& player, float hitPoints, const engine::Vector3& feet) {
  StartCoroutine(Fade(engine::Ref<FPSPlayer>(&player), false, hitPoints, feet));
}

engine::Coroutine DeathFade::Fade(engine::Ref<FPSPlayer> player, bool countDeath, float hitPoints,
                                  engine::Vector3 feet) {
  fading = true;
  for (float t = 0; t < fadeTime; t += engine::Time::deltaTime()) {
    Show(engine::Mathf::Clamp01(t / fadeTime));
    co_await engine::NextFrame{};
  }
  // The loop stops before a full 1 is shown, so black is set here; a fadeTime of 0 skips the loop
  // and lands here at once.
  Show(1);
  if (countDeath) {
    if (PlayerMission* m = PlayerMission::Current()) {
      m->SetTeamDeathCounter(m->TeamDeathCounter() + 1);
      // The death is counted first, so with a WinCount of 10 the tenth death fails the level, with
      // no revival.
      if (m->TeamDeathCounter() == m->WinCount()) {
        fading = false;
        m->LevelFail();
        co_return;
      }
    }
  }
  // The player may have been destroyed during the fade, hence the Ref and this check.
  if (FPSPlayer* p = player.get()) p->Revive(hitPoints, feet);
  co_await engine::WaitForSeconds{holdTime};
  Show(0);
  fading = false;
}

void DeathFade::Reflect(engine::Reflector<DeathFade>& r) {
  r.Field("fadeImage", &DeathFade::fadeImage)
      .Field("fadeTime", &DeathFade::fadeTime)
      .Field("fading", &DeathFade::fading)
      .Field("alpha", &DeathFade::alpha);
}

}  // namespace kits::fps
