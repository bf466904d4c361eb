// AnimatorController: the shared description of what animators play: parameters (float, int,
// bool, trigger, with defaults), layers (weight, default state), states (clip, speed, optional
// speed-multiplier parameter, tag) and transitions between states or from any state, guarded by
// conditions on parameters, an optional exit time, with an optional cross-fade. Held by
// shared_ptr; build it fully before animators use it. Leans on animation_clip.h.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
  int32_t nameHash = 0;
};

// If / IfNot: a bool is true / false, or a trigger is set (If). Greater / Less: a float or int
// against the threshold. Equals / NotEqual: an int against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;         // normalised time of the source state; below 1 on a loop: every loop
  float duration = 0;         // cross-fade; 0 switches at once
  bool fixedDuration = true;  // duration in seconds, else a fraction of the source state's length
  float offset = 0;           // normalised time the target starts at
  bool canTransitionToSelf = false;  // any-state transitions only

  AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0);
  AnimatorTransition& IfTrue(std::string parameter) {
    return When(AnimatorConditionMode::If, std::move(parameter));
  }
  AnimatorTransition& IfFalse(std::string parameter) {
    return When(AnimatorConditionMode::IfNot, std::move(parameter));
  }
  AnimatorTransition& OnTrigger(std::string parameter) { return IfTrue(std::move(parameter)); }
  AnimatorTransition& Greater(std::string p, float v) {
    return When(AnimatorConditionMode::Greater, std::move(p), v);
  }
  AnimatorTransition& Less(std::string p, float v) {
    return When(AnimatorConditionMode::Less, std::move(p), v);
  }
  AnimatorTransition& Equals(std::string p, int v) {
    return When(AnimatorConditionMode::Equals, std::move(p), static_cast<float>(v));
  }
  AnimatorTransition& NotEqual(std::string p, int v) {
    return When(AnimatorConditionMode::NotEqual, std::move(p), static_cast<float>(v));
  }
  AnimatorTransition& ExitTime(float normalizedTime);
  AnimatorTransition& Fade(float seconds);
  AnimatorTransition& FadeNormalized(float fraction);
  AnimatorTransition& StartAt(float normalizedTime) {
    offset = normalizedTime;
    return *this;
  }
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // none: an empty state that animates nothing
  float speed = 1;
  std::string speedParameter;  // float parameter multiplying speed; empty for none
  std::string tag;
  float cycleOffset = 0;  // normalised time the state starts at when entered by default

  AnimatorState& Speed(float s) {
    speed = s;
    return *this;
  }
  AnimatorState& SpeedParameter(std::string p) {
    speedParameter = std::move(p);
    return *this;
  }
  AnimatorState& Tag(std::string t) {
    tag = std::move(t);
    return *this;
  }
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1;   // the first layer always plays at 1
  std::string defaultState;  // empty: the first state
  std::deque<AnimatorState> states;
  std::deque<AnimatorTransition> transitions;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "") : name(std::move(name)) {}

  std::string name;

  // [SECTION] Building (references stay valid while more is added)
  AnimatorController& AddFloat(std::string name, float defaultValue = 0);
  AnimatorController& AddInt(std::string name, int defaultValue = 0);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorLayer& AddLayer(std::string name, float defaultWeight = 1);
  AnimatorState& AddState(int layer, std::string name,
                          std::shared_ptr<AnimationClip> clip = nullptr);
  AnimatorTransition& AddTransition(int layer, std::string from, std::string to);
  AnimatorTransition& AddAnyStateTransition(int layer, std::string to);
  void SetDefaultState(int layer, std::string state);

  // [SECTION] Reading
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorLayer>& layers() const { return layers_; }
  int layerCount() const { return static_cast<int>(layers_.size()); }
  // Bumped by every addition; animators start over when it changes.
  uint64_t version() const { return version_; }

  // Resolved form: indices instead of names, built on first use.
  struct ResolvedTransition {
    const AnimatorTransition* source = nullptr;
    int target = -1;
    std::vector<int> conditionParams;  // per condition; -1 when the parameter is unknown
  };
  struct ResolvedState {
    const AnimatorState* source = nullptr;
    int32_t shortNameHash = 0, fullPathHash = 0, tagHash = 0;
    int speedParam = -1;
    std::vector<int> transitions;  // indices into the layer's transitions, in order
  };
  struct ResolvedLayer {
    std::vector<ResolvedState> states;
    std::vector<ResolvedTransition> transitions;
    std::vector<int> anyState;
    int defaultState = -1;
  };
  const std::vector<ResolvedLayer>& Resolved() const;
  int ParameterIndex(std::string_view name) const;
  int ParameterIndex(int32_t hash) const;
  int FindState(int layer, std::string_view name) const;
  int FindState(int layer, int32_t hash) const;  // short name or "Layer.State"
  int FindLayer(std::string_view name) const;
  // Every clip any state plays (once each).
  std::vector<std::shared_ptr<AnimationClip>> Clips() const;

  // One warning per distinct text for this controller (a bad name set every frame).
  void WarnOnce(const std::string& text) const;

 private:
  void Changed() {
    ++version_;
    resolvedVersion_ = ~uint64_t{0};
  }
  AnimatorController& AddParameter(AnimatorParameter p);

  std::vector<AnimatorParameter> parameters_;
  std::deque<AnimatorLayer> layers_;
  uint64_t version_ = 0;
  mutable uint64_t resolvedVersion_ = ~uint64_t{0};
  mutable std::vector<ResolvedLayer> resolved_;
  mutable std::unordered_map<std::string, int> paramByName_;
  mutable std::unordered_map<int32_t, int> paramByHash_;
  mutable std::set<std::string> warned_;
};

}  // namespace engine
