/*
 * Builds clips and reads them back at a point in time. The builder methods find or create a part's
 * curves by path and return the clip, so calls can be chained. Playback first turns a running
 * normalised time into a fraction, then sampling multiplies it by the length to read the curves
 * and writes the results through the pose writer. Event collection works on the unwrapped time
 * instead, because it has to see how many loops a step crossed.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr long kMaxEventLoops = 64;  // a huge step fires each event at most this often

}  // namespace

// The reference points into the curves_ vector, so a later call that adds a new path can
// invalidate it; use it before asking for another.
TransformCurves& AnimationClip::Curves(std::string_view path) {
  for (TransformCurves& c : curves_)
    if (c.path == path) return c;
  curves_.push_back(TransformCurves{std::string(path)});
  return curves_.back();
}

AnimationClip& AnimationClip::SetCurve(std::string_view path, TransformChannel channel,
                                       AnimationCurve curve) {
  TransformCurves& c = Curves(path);
  // Relies on the enum listing position, Euler and scale in that order, three axes each: EulerY is
  // 4 and lands in euler[1].
  const int i = static_cast<int>(channel);
  if (i < 3)
    c.position[i] = std::move(curve);
  else if (i < 6)
    c.euler[i - 3] = std::move(curve);
  else
    c.scale[i - 6] = std::move(curve);
  return *this;
}

AnimationClip& AnimationClip::SetRotationCurve(std::string_view path, RotationCurve curve) {
  Curves(path).rotation = std::move(curve);
  return *this;
}

AnimationClip& AnimationClip::SetRelative(std::string_view path, bool relative) {
  Curves(path).relative = relative;
  return *this;
}

AnimationClip& AnimationClip::SetPropertyCurve(std::string_view path, std::string className,
                                               std::string property, AnimationCurve curve) {
  // Always appends, unlike the transform curves, so a second curve for the same property is kept
  // beside the first and sampled after it.
  propertyCurves_.push_back(PropertyCurve{std::string(path), std::move(className),
                                          std::move(property), std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::SetProcedural(ProceduralPose pose, std::vector<std::string> paths) {
  procedural_ = std::move(pose);
  proceduralPaths_ = std::move(paths);
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, OpArg argument) {
  AnimationEvent e{time, std::move(functionName), argument};
  // Keeps events sorted by time; upper_bound puts a new event after those with an equal time, so
  // ties stay in the order they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(it, std::move(e));
  return *this;
}

AnimationClip& AnimationClip::FitLengthToCurves() {
  float end = 0;
  for (const TransformCurves& c : curves_) {
    for (int i = 0; i < 3; ++i)
      end = std::max({end, c.position[i].endTime(), c.euler[i].endTime(), c.scale[i].endTime()});
    end = std::max(end, c.rotation.endTime());
  }
  for (const PropertyCurve& p : propertyCurves_) end = std::max(end, p.curve.endTime());
  // With no key later than zero the old length stays. Events and the procedural pose have no say
  // in it.
  if (end > 0) length = end;
  return *this;
}

std::vector<std::string> AnimationClip::Paths() const {
  std::vector<std::string> out;
  auto add = [&](const std::string& p) {
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  };
  for (const TransformCurves& c : curves_) add(c.path);
  for (const PropertyCurve& p : propertyCurves_) add(p.path);
  for (const std::string& p : proceduralPaths_) add(p);
  return out;
}

float AnimationClip::ClipFraction(double normalizedTime) const {
  if (!loop) return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0));
  // Subtracting the floor also wraps negative times forward: 2.25 and -0.75 both give 0.25, and a
  // whole number gives 0.
  const double f = normalizedTime - std::floor(normalizedTime);
  return static_cast<float>(std::clamp(f, 0.0, 1.0));
}

void AnimationClip::Sample(float fraction, PoseWriter& pose) const {
  // Curves are keyed in seconds, while the procedural pose below gets the fraction itself.
  const float t = fraction * length;
  for (const TransformCurves& c : curves_) {
    const int target = pose.Bind(c.path);
    const TargetBinding& rest = pose.Rest(target);
    const bool hasPosition =
        !c.position[0].empty() || !c.position[1].empty() || !c.position[2].empty();
    const bool hasEuler = !c.euler[0].empty() || !c.euler[1].empty() || !c.euler[2].empty();
    const bool hasScale = !c.scale[0].empty() || !c.scale[1].empty() || !c.scale[2].empty();
    if (hasPosition) {
      // Axes without keys keep this starting value. With rest (1, 2, 3) and only x keyed at 5, an
      // absolute curve gives (5, 2, 3) and a relative one (6, 2, 3).
      Vector3 v = c.relative ? Vector3::zero : rest.restPosition;
      for (int i = 0; i < 3; ++i)
        if (!c.position[i].empty()) v[i] = c.position[i].Evaluate(t);
      pose.SetLocalPosition(target, c.relative ? rest.restPosition + v : v);
    }
    if (!c.rotation.empty()) {
      const Quaternion q = c.rotation.Evaluate(t);
      pose.SetLocalRotation(target, c.relative ? rest.restRotation * q : q);
    } else if (hasEuler) {
      // Missing axes come from the rest rotation's Euler angles, or zero when relative, since the
      // quaternion is built from all three at once.
      Vector3 e = c.relative ? Vector3::zero : rest.restRotation.eulerAngles();
      for (int i = 0; i < 3; ++i)
        if (!c.euler[i].empty()) e[i] = c.euler[i].Evaluate(t);
      const Quaternion q = Quaternion::Euler(e);
      pose.SetLocalRotation(target, c.relative ? rest.restRotation * q : q);
    }
    if (hasScale) {
      // A relative scale is a factor, so it starts from one: rest 2 with a key of 1.5 gives 3.
      Vector3 s = c.relative ? Vector3::one : rest.restScale;
      for (int i = 0; i < 3; ++i)
        if (!c.scale[i].empty()) s[i] = c.scale[i].Evaluate(t);
      pose.SetLocalScale(target, c.relative ? Vector3::Scale(rest.restScale, s) : s);
    }
  }
  for (const PropertyCurve& p : propertyCurves_)
    pose.SetProperty(pose.BindProperty(p.path, p.className, p.property), p.curve.Evaluate(t));
  // Runs after the keyed curves, so the function is the last to write to the pose.
  if (procedural_) procedural_(fraction, pose.object(), pose);
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
  if (events_.empty()) return;
  // A length of zero or less counts as one second, which avoids dividing by zero.
  const double len = length > 0 ? length : 1.0;
  if (!loop) {
    // Ordered low to high whichever way time moves; once both ends are clamped to the same value,
    // a < b fails and a finished clip stops firing.
    const double a = std::clamp(std::min(from, to), 0.0, 1.0);
    const double b = std::clamp(std::max(from, to), 0.0, 1.0);
    const bool forward = to >= from;
    for (const AnimationEvent& e : events_) {
      const double f = std::clamp(e.time / len, 0.0, 1.0);
      // Forward: (from, to]; backward: [to, from). The start itself only when asked.
      const bool inside = forward ? (f > a && f <= b) : (f >= a && f < b);
      const bool atStart = includeFrom && f == std::clamp(from, 0.0, 1.0);
      if ((inside && a < b) || atStart) out.push_back(&e);
    }
    return;
  }
  for (const AnimationEvent& e : events_) {
    double f = e.time / len;
    // Times outside the clip wrap into it, 1.25 becoming 0.25, but exactly 1 is kept so that it
    // still means the end.
    if (f < 0 || f > 1) f -= std::floor(f);
    // An event at the very end fires as each loop ends, not as the first one starts.
    const bool withStart = includeFrom && f < 1;
    // The event recurs at k + f for every whole k, and first and last bound the k values inside
    // the step. With f 0.25, moving from 0.9 to 2.3 gives k 1 and 2, the crossings at 1.25 and
    // 2.25.
    long first, last;
    if (to >= from) {
      first = static_cast<long>(withStart ? std::ceil(from - f) : std::floor(from - f) + 1);
      last = static_cast<long>(std::floor(to - f));
    } else {
      // Backwards the destination is included and the start left out: 2.3 down to 0.9 again gives
      // k 1 and 2.
      first = static_cast<long>(std::ceil(to - f));
      last = static_cast<long>(withStart ? std::floor(from - f) : std::ceil(from - f) - 1);
    }
    // Can be zero or negative when nothing was crossed, and then the loop adds nothing. Repeats of
    // one event are added together, not interleaved with other events by time.
    const long count = std::min(last - first + 1, kMaxEventLoops);
    for (long k = 0; k < count; ++k) out.push_back(&e);
  }
}

}  // namespace engine
