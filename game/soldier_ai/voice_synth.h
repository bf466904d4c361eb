// A small formant voice: short spoken lines made in code from syllables (consonants around a
// vowel, with a length and a pitch glide). A glottal pulse train with a little jitter and
// breath goes through three resonators that glide between the formants of each sound, so the
// lines sound like clipped words shouted by a soldier. Leans on engine/audio's clips.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace outpost::voice {

// Onset and coda are consonants from "bdfghklmnprstvwyz" (empty: none); the vowel is one of
// a (father), e (bed), i (beet), o (boat), u (boot), A (but), E (cat), I (bit), R (bird),
// or ' ' for a pause of the syllable's length.
struct Syllable {
  std::string onset;
  char vowel = 'a';
  std::string coda;
  float seconds = 0.2f;  // of the vowel
  float pitch = 1;       // times the speaker's pitch at the start ...
  float pitchEnd = 0;    // ... and at the end (0: a little lower than the start)
  float loudness = 1;
};

struct Speaker {
  float pitchHz = 110;     // the voice's middle pitch
  float formantScale = 1;  // above 1: a smaller head, a brighter voice
  float breath = 0.06f;    // aspiration mixed into the voice
  float rasp = 0.01f;      // pitch jitter
  int seed = 1;
};

// The line as a clip at 22050 Hz, mono.
std::shared_ptr<engine::AudioClip> Speak(const std::string& name, const Speaker& speaker,
                                         const std::vector<Syllable>& line);

}  // namespace outpost::voice
