/*
 * Sums voices into interleaved stereo and moves them through their clips, with the voice list and
 * clock under one mutex. Start and StartAt build a voice with Make before listing it. Render mixes
 * and moves the listed voices, Preview runs the same mixing on copies, and Advance does the
 * movement by arithmetic alone. In each of these a voice uses up its delay before its clip
 * position moves.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate) {}

void Mixer::SetSampleRate(int hz) {
  // The rate is a divisor in Render and Preview, so zero and negative values are ignored and the
  // old rate stays.
  if (hz > 0) sampleRate_.store(hz);
}

void Mixer::SetMasterVolume(float v) {
  if (!(v > 0.0f)) v = 0.0f;  // NaN too
  masterVolume_.store(std::min(v, 1.0f));
}

std::shared_ptr<Voice> Mixer::Make(std::shared_ptr<const AudioClip> clip, const Voice& settings,
                                   double startFrame) {
  auto v = std::make_shared<Voice>(settings);
  v->clip = std::move(clip);
  // The argument order matters: std::max returns its first argument when the comparison fails, so
  // a NaN start becomes 0, as a negative one does.
  v->position = std::max(0.0, startFrame);
  // A voice with no clip or an empty one is born finished. Start and StartAt still return its
  // handle but do not list it, so the mixing code can use the clip and take remainders by its
  // length unchecked.
  v->finished = !v->clip || v->clip->samples() == 0;
  v->pitch = std::clamp(v->pitch, 0.0f, kMaxPitch);
  if (!(v->delay > 0)) v->delay = 0;
  return v;
}

std::shared_ptr<Voice> Mixer::Start(std::shared_ptr<const AudioClip> clip, const Voice& settings,
                                    double startFrame) {
  auto v = Make(std::move(clip), settings, startFrame);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!v->finished) voices_.push_back(v);
  return v;
}

std::shared_ptr<Voice> Mixer::StartAt(std::shared_ptr<const AudioClip> clip, const Voice& settings,
                                      double atTime) {
  auto v = Make(std::move(clip), settings, 0);
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces any delay in settings. With the clock at 9.5, an atTime of 10 waits 0.5 seconds and
  // an atTime of 9 waits none.
  v->delay = std::max(0.0, atTime - clock_);
  if (!v->finished) voices_.push_back(v);
  return v;
}

double Mixer::dspTime() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clock_;
}

void Mixer::Stop(const std::shared_ptr<Voice>& voice) {
  if (!voice) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // The caller's handle keeps the voice alive after it leaves the list, so finished can still be
  // read through it.
  voice->finished = true;
  DropFinished();
}

size_t Mixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_.size();
}

// Call with mutex_ held; it does not lock, because std::mutex cannot be taken twice by one thread.
void Mixer::DropFinished() {
  std::erase_if(voices_, [](const std::shared_ptr<Voice>& v) { return v->finished; });
}

void Mixer::MixVoice(Voice& v, float* out, int frames, double step, float master) {
  const AudioClip& clip = *v.clip;
  const int n = clip.samples();
  const bool stereo = clip.channels() == 2;
  const float gl = v.gainLeft * master, gr = v.gainRight * master;
  const float ml = v.mixLeft * master, mr = v.mixRight * master;
  double pos = v.position;
  for (int i = 0; i < frames; ++i) {
    if (pos >= n) {
      if (!v.loop) break;
      // The remainder keeps the fraction, so a loop does not drift: in a clip of 100 frames, 100.5
      // becomes 0.5.
      pos = std::fmod(pos, static_cast<double>(n));
    }
    // Linear interpolation between neighbouring frames resamples to the output rate.
    const int i0 = static_cast<int>(pos);
    const float t = static_cast<float>(pos - i0);
    // In a looping voice the last frame blends into frame 0, which keeps the seam as smooth as the
    // rest.
    const int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : n);
    const float l = clip.Sample(i0, 0) + (clip.Sample(i1, 0) - clip.Sample(i0, 0)) * t;
    const float r = stereo ? clip.Sample(i0, 1) + (clip.Sample(i1, 1) - clip.Sample(i0, 1)) * t : l;
    const float mono = stereo ? 0.5f * (l + r) : l;
    out[2 * i] += l * gl + mono * ml;
    out[2 * i + 1] += r * gr + mono * mr;
    pos += step;
  }
  // The last step can cross the end with no further pass of the loop to notice it, so the end is
  // settled here and Render can drop the voice in the same call.
  if (pos >= n) {
    if (v.loop)
      pos = std::fmod(pos, static_cast<double>(n));
    else
      v.finished = true;
  }
  v.position = pos;
}

void Mixer::MixWaiting(Voice& v, float* out, int frames, double rate, float master) {
  int skip = 0;
  if (v.delay > 0) {
    // A waiting voice starts on the output frame nearest to the end of its delay.
    const long wait = std::lround(v.delay * rate);
    // At 48000 Hz and 512 frames, a delay of 0.02 s is 960 frames, so the whole block is waited
    // out and about 0.0093 s remain. A delay of 0.01 s is 480 frames, so the voice sounds in the
    // last 32.
    if (wait >= frames) {
      v.delay -= frames / rate;
      return;
    }
    skip = static_cast<int>(wait);
    v.delay = 0;
  }
  // The step joins resampling and pitch: a 24000 Hz clip on a 48000 Hz output at pitch 1.5 moves
  // 0.75 clip frames per output frame.
  MixVoice(v, out + 2 * skip, frames - skip, v.clip->frequency() / rate * v.pitch, master);
}

void Mixer::Render(float* out, int frames) {
  std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
  if (frames <= 0) return;
  const float master = masterVolume_.load();
  const double rate = sampleRate_.load();
  std::lock_guard<std::mutex> lock(mutex_);
  clock_ += frames / rate;
  if (paused_.load()) return;
  for (auto& v : voices_)
    if (!v->paused && !v->finished) MixWaiting(*v, out, frames, rate, master);
  DropFinished();
  // Clamped after the sum, so loud voices may still cancel each other before the limit applies.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Preview(float* out, int frames) const {
  std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
  if (frames <= 0) return;
  const float master = masterVolume_.load();
  const double rate = sampleRate_.load();
  std::lock_guard<std::mutex> lock(mutex_);
  if (paused_.load()) return;
  for (const auto& v : voices_) {
    if (v->paused || v->finished) continue;
    Voice ahead = *v;  // mixed from a copy: the voice itself moves with the game's clock
    MixWaiting(ahead, out, frames, rate, master);
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Advance(double seconds) {
  if (!(seconds > 0)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  clock_ += seconds;
  if (paused_.load()) return;
  for (auto& v : voices_) {
    if (v->paused || v->finished) continue;
    double t = seconds;
    if (v->delay > 0) {
      if (v->delay >= t) {
        v->delay -= t;
        continue;
      }
      // Only the time left after the wait is played: a delay of 0.3 in a step of 0.5 moves the
      // voice by 0.2 seconds.
      t -= v->delay;
      v->delay = 0;
    }
    const double n = v->clip->samples();
    // No output frames are made here, so the clip's own rate is enough and the mixer's sample rate
    // plays no part.
    v->position += t * v->clip->frequency() * v->pitch;
    if (v->position >= n) {
      if (v->loop)
        v->position = std::fmod(v->position, n);
      else
        v->finished = true;
    }
  }
  DropFinished();
}

}  // namespace engine
