// The soldiers' voices, made in code once per speaker: the ally's answers to the use action
// (stay, follow), the group move order, two jokes (laughs), alerts and taunts in a fight, a
// grunt when hit and a cry at death; and the footsteps on sand and gravel. Three speakers differ
// in pitch and timbre. Leans on voice_synth.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace outpost {

using Clip = std::shared_ptr<engine::AudioClip>;

struct SoldierVoice {
  Clip stay1, stay2, follow1, follow2, moveTo1, moveTo2, joke1, joke2, pain, death;
  std::vector<Clip> alerts, taunts;
};

inline constexpr int kVoiceCount = 3;
// Speaker index (wraps round).
const SoldierVoice& Voice(int index);
const std::vector<Clip>& FootstepClips();

}  // namespace outpost
