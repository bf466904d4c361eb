// Spatial sound: how loud a source is in each ear and how its pitch shifts, from its spatial
// blend (0 flat, 1 fully positioned), its distance roll-off, where it sits in the listener's
// frame (equal-power left/right pan, a little quieter behind) and the Doppler effect of the
// source's and listener's motion along the line between them. Also the motion tracker that
// turns per-frame positions into velocities. No HRTF, no filters. Plain math; leans on
// vector3.h.
#pragma once

#include "engine/core/vector3.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

// Metres per second; distances are metres.
constexpr float kSpeedOfSound = 343.0f;

struct ListenerPose {
  bool present = false;  // without a listener positioned sound is not heard
  Vector3 position;
  Vector3 right = Vector3::right;  // unit vectors of the listener's frame
  Vector3 forward = Vector3::forward;
  Vector3 velocity;  // metres per real second
};

struct SpatialSettings {
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
};

struct StereoGain {
  float left = 1;
  float right = 1;
};

// The two parts a voice is mixed from: flat (each channel of the clip to its own ear at this
// gain) and positioned (the clip folded to mono, then these gains per ear).
struct SpatialMix {
  float flat = 1;
  StereoGain positioned{0, 0};
};

// Linear: 1 up to minDistance, falling in a straight line to 0 at maxDistance and silent past
// it. Logarithmic: 1 up to minDistance, then minDistance / distance, which stops falling at
// maxDistance (held at minDistance / maxDistance beyond, never silent).
float DistanceAttenuation(const SpatialSettings& s, float distance);

// Equal-power pan of a sound offset from the listener: left = cos, right = sin of an angle
// from 0 (hard left) to 90 degrees (hard right), so left^2 + right^2 is 1 and a centred sound
// has 0.707 in each ear. Straight behind is up to a quarter quieter. A sound on the listener
// is centred.
StereoGain PanGains(const Vector3& offset, const ListenerPose& l);

// Flat and positioned gains (without the source volume) for a source at position. Without a
// listener only the flat part is heard.
SpatialMix ComputeSpatialMix(const SpatialSettings& s, const Vector3& position,
                             const ListenerPose& l);

// Per-ear gains of a mono clip: the flat and positioned parts added.
StereoGain SpatialGain(const SpatialSettings& s, const Vector3& position, const ListenerPose& l);

// Pitch factor from motion along the line between source and listener: the physical ratio
// (c - listener speed away from the source) / (c - source speed towards the listener), each
// speed limited to half the speed of sound, blended as 1 + dopplerLevel x (ratio - 1) with
// dopplerLevel in 0..5, and kept within 0.5..2. Exactly 1 at level 0 or without a listener.
float DopplerFactor(float dopplerLevel, const Vector3& position, const Vector3& velocity,
                    const ListenerPose& l);

// Velocity of something seen once a frame. Motion is smoothed over about a tenth of a second,
// since objects moved by fixed physics steps cover uneven distances per frame; an implied
// speed above the speed of sound is taken as a jump (teleport, respawn) and ignored.
class MotionTracker {
 public:
  static constexpr float kSmoothingSeconds = 0.1f;

  // position this frame, dt the real seconds since the last frame.
  void Observe(const Vector3& position, float dt);
  void Reset() { *this = MotionTracker(); }
  const Vector3& velocity() const { return velocity_; }

 private:
  Vector3 last_;
  Vector3 velocity_;
  bool seen_ = false;
};

}  // namespace engine
