// The front end's two short sounds, made from samples in code: a button click and the
// typewriter's letter tick. Made once per run. Leans on engine/audio's AudioClip.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace outpost {

std::shared_ptr<engine::AudioClip> ClickClip();
std::shared_ptr<engine::AudioClip> LetterClip();

}  // namespace outpost
