// AnimationClip: motion over a length of seconds, looping or not. Keyed curves drive the
// local position, rotation (Euler angles in degrees, or quaternion keys) and scale of the
// animator's object or of parts below it by path, absolute or as offsets from their rest pose;
// float curves drive registered component properties; a procedural pose function computes a
// pose in code from the normalised time. Animation events call an operation by name on the
// animator's object when playback passes their time. Clips are shared between animators and
// hold no playback state. Leans on animation_curve.h and pose.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/animation/pose.h"
#include "engine/core/value.h"

namespace engine {

enum class TransformChannel {
  PositionX,
  PositionY,
  PositionZ,
  EulerX,
  EulerY,
  EulerZ,
  ScaleX,
  ScaleY,
  ScaleZ,
};

// Every keyed channel of one part. Channels without keys keep the part's rest value.
struct TransformCurves {
  std::string path;
  AnimationCurve position[3], euler[3], scale[3];
  RotationCurve rotation;  // used instead of the Euler curves when it has keys
  // Offsets from the rest pose: position added, rotation applied after the rest rotation,
  // scale multiplied.
  bool relative = false;
};

struct PropertyCurve {
  std::string path, className, property;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0;            // seconds into the clip
  std::string functionName;  // sent to every component of the animator's object
  OpArg argument;            // none, int or float (bool works too)
};

// A pose computed in code: normalised time (0..1 within the clip), the animator's object,
// and the writer to put the pose into.
using ProceduralPose =
    std::function<void(float normalizedTime, GameObject* object, PoseWriter& pose)>;

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = "", float length = 1, bool loop = false)
      : name(std::move(name)), length(length), loop(loop) {}

  std::string name;
  float length = 1;  // seconds
  bool loop = false;

  // [SECTION] Building
  TransformCurves& Curves(std::string_view path);
  AnimationClip& SetCurve(std::string_view path, TransformChannel channel, AnimationCurve curve);
  AnimationClip& SetRotationCurve(std::string_view path, RotationCurve curve);
  AnimationClip& SetRelative(std::string_view path, bool relative = true);
  AnimationClip& SetPropertyCurve(std::string_view path, std::string className,
                                  std::string property, AnimationCurve curve);
  // paths: the parts the function writes, bound as soon as an animator starts (so their rest
  // values are read before anything moves them).
  AnimationClip& SetProcedural(ProceduralPose pose, std::vector<std::string> paths = {});
  AnimationClip& AddEvent(float time, std::string functionName, OpArg argument = {});
  // Length from the last key of any curve.
  AnimationClip& FitLengthToCurves();

  // [SECTION] Reading
  const std::vector<TransformCurves>& transformCurves() const { return curves_; }
  const std::vector<PropertyCurve>& propertyCurves() const { return propertyCurves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }
  bool procedural() const { return static_cast<bool>(procedural_); }
  // Every part path the clip writes.
  std::vector<std::string> Paths() const;

  // Normalised state time to the clip's own 0..1: wrapped for a loop, clamped otherwise.
  float ClipFraction(double normalizedTime) const;
  // The pose at a clip fraction (0..1).
  void Sample(float fraction, PoseWriter& pose) const;
  // Events passed moving from normalised time `from` to `to` (either way), each crossing
  // once, loops included; includeFrom also takes events exactly at `from` (a state's start).
  void CollectEvents(double from, double to, bool includeFrom,
                     std::vector<const AnimationEvent*>& out) const;

 private:
  std::vector<TransformCurves> curves_;
  std::vector<PropertyCurve> propertyCurves_;
  std::vector<AnimationEvent> events_;
  ProceduralPose procedural_;
  std::vector<std::string> proceduralPaths_;
};

}  // namespace engine
