// AI commands: the player's use action (follow or stay, and the joke after many quick uses)
// and the order to go to a position.
#include "engine/core/random.h"
#include "game/soldier_ai/ai.h"
#include "game/soldier_ai/ai_internal.h"

namespace outpost {

using ai_detail::Now;
using engine::Vector3;

namespace {

// One of two lines by a coin toss (the first above 0.5); the other when the pick is missing.
std::shared_ptr<engine::AudioClip> Pick(const std::shared_ptr<engine::AudioClip>& first,
                                        const std::shared_ptr<engine::AudioClip>& second) {
  const auto& pick = engine::Random::value() > 0.5f ? first : second;
  return pick ? pick : (first ? first : second);
}

}  // namespace

void AI::Say(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* voice = vocalFx.get();
  if (!voice || !clip) return;
  voice->clip = clip;
  voice->pitch = engine::Random::Range(0.94f, 1.0f);
  voice->spatialBlend = 1;
  voice->Play();
}

void AI::CommandNPC() {
  const float now = Now();
  const bool commandable = factionNum == kits::fps::kAllyFaction && followOnUse;
  if (commandable && now > commandedTime + 0.5f) {
    cancelRotate = false;
    orderedMove = false;
    commandedTime = now;
    if (attackFinished && !turning && playerTransform)
      StartCoroutine(RotateTowards(playerTransform->position(), 10, 2, false));
    const bool jokeOver = !jokeFx || jokePlaying + jokeFx->length() < now;
    if (followPlayer) {
      if ((stayFx1 || stayFx2) && jokeOver) Say(Pick(stayFx1, stayFx2));
      startPosition = myTransform->position();
      followPlayer = false;
    } else {
      if ((followFx1 || followFx2) && jokeOver) Say(Pick(followFx1, followFx2));
      followPlayer = true;
    }
  }
  if (!jokeFx || !commandable) return;
  if (jokeCount == 0) talkedTime = now;
  if (now < talkedTime + 0.5f) {
    talkedTime = now;
    ++jokeCount;
    if (jokeCount <= jokeActivate) return;
    Say(jokeFx2 ? Pick(jokeFx, jokeFx2) : jokeFx);
    jokePlaying = now;
  }
  jokeCount = 0;
}

void AI::GoToPosition(const Vector3& position, bool runToPos) {
  cancelRotate = true;  // a running turn ends at its next frame
  orderedMove = runToPos;
  startPosition = position;
}

}  // namespace outpost
