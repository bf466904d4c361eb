/*
 * Builds a controller out of names and turns those names into indices for animators. The Add calls
 * store text and bump the version through Changed; Resolved rebuilds the lookup maps, hashes and
 * transition lists when next asked and keeps them until the version moves. Lookups of parameters
 * and of state hashes go through that cache, while state and layer names are searched for
 * directly. A bad name does not stop the build: it is logged once, then given a fallback or left
 * out.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/animation/animation_hash.h"
#include "engine/core/log.h"

namespace engine {

// [SECTION] Transition building

AnimatorTransition& AnimatorTransition::When(AnimatorConditionMode mode, std::string parameter,
                                             float threshold) {
  // This does not bump the controller's version, so conditions must be added before the controller
  // is first resolved, when conditionParams is filled from this list.
  conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
  return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

AnimatorTransition& AnimatorTransition::Fade(float seconds) {
  // Fade and FadeNormalized write the same two fields, so the later call wins.
  duration = seconds;
  fixedDuration = true;
  return *this;
}

AnimatorTransition& AnimatorTransition::FadeNormalized(float fraction) {
  duration = fraction;
  fixedDuration = false;
  return *this;
}

// [SECTION] Controller building

AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
  p.nameHash = AnimationHash(p.name);
  for (AnimatorParameter& existing : parameters_)
    if (existing.name == p.name) {
      // Replaced in its slot, not appended: names stay unique and the indices of other parameters
      // do not move.
      existing = std::move(p);
      Changed();
      return *this;
    }
  parameters_.push_back(std::move(p));
  Changed();
  return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
  p.defaultFloat = defaultValue;
  return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
  p.defaultInt = defaultValue;
  return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
  p.defaultBool = defaultValue;
  return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  return AddParameter(AnimatorParameter{std::move(name), AnimatorParameterType::Trigger});
}

AnimatorLayer& AnimatorController::AddLayer(std::string name, float defaultWeight) {
  // layers_ is a deque, so appending leaves references returned earlier valid; a vector could move
  // its elements.
  layers_.push_back(AnimatorLayer{std::move(name), defaultWeight});
  Changed();
  return layers_.back();
}

AnimatorState& AnimatorController::AddState(int layer, std::string name,
                                            std::shared_ptr<AnimationClip> clip) {
  // Fills the gap up to the layer asked for: layer 2 on an empty controller makes "Base Layer",
  // "Layer 1" and "Layer 2". The index must be 0 or more.
  while (layerCount() <= layer)
    AddLayer(layers_.empty() ? "Base Layer" : "Layer " + std::to_string(layers_.size()));
  AnimatorLayer& l = layers_[static_cast<size_t>(layer)];
  l.states.push_back(AnimatorState{std::move(name), std::move(clip)});
  Changed();
  return l.states.back();
}

// Both names are stored unchecked and looked up in Resolved, so a transition may be added before
// its states.
AnimatorTransition& AnimatorController::AddTransition(int layer, std::string from, std::string to) {
  while (layerCount() <= layer)
    AddLayer(layers_.empty() ? "Base Layer" : "Layer " + std::to_string(layers_.size()));
  AnimatorLayer& l = layers_[static_cast<size_t>(layer)];
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  l.transitions.push_back(std::move(t));
  Changed();
  return l.transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int layer, std::string to) {
  return AddTransition(layer, "", std::move(to));
}

void AnimatorController::SetDefaultState(int layer, std::string state) {
  if (layer < 0 || layer >= layerCount()) return;
  layers_[static_cast<size_t>(layer)].defaultState = std::move(state);
  Changed();
}

// [SECTION] Resolution

const std::vector<AnimatorController::ResolvedLayer>& AnimatorController::Resolved() const {
  // resolvedVersion_ starts at the highest value, so the first call builds even at version 0. A
  // rebuild empties resolved_, so references into it must not be kept across a change to the
  // controller.
  if (resolvedVersion_ == version_) return resolved_;
  resolvedVersion_ = version_;
  // The maps come first because the lookups below use them. emplace keeps the earlier entry, so if
  // two names share a hash, the first added wins.
  paramByName_.clear();
  paramByHash_.clear();
  for (size_t i = 0; i < parameters_.size(); ++i) {
    paramByName_.emplace(parameters_[i].name, static_cast<int>(i));
    paramByHash_.emplace(parameters_[i].nameHash, static_cast<int>(i));
  }
  resolved_.clear();
  resolved_.resize(layers_.size());
  for (size_t li = 0; li < layers_.size(); ++li) {
    const AnimatorLayer& l = layers_[li];
    ResolvedLayer& r = resolved_[li];
    auto stateIndex = [&](const std::string& name) {
      for (size_t s = 0; s < l.states.size(); ++s)
        if (l.states[s].name == name) return static_cast<int>(s);
      return -1;
    };
    for (const AnimatorState& s : l.states) {
      ResolvedState rs;
      // Points into the layer's own deque, so speed is read live through it, while the hashes and
      // speedParam are fixed when built.
      rs.source = &s;
      rs.shortNameHash = AnimationHash(s.name);
      rs.fullPathHash = AnimationHash(l.name + "." + s.name);
      rs.tagHash = AnimationHash(s.tag);
      if (!s.speedParameter.empty()) {
        auto it = paramByName_.find(s.speedParameter);
        rs.speedParam = it == paramByName_.end() ? -1 : it->second;
        if (rs.speedParam < 0)
          WarnOnce("animator controller '" + name + "': no speed parameter '" + s.speedParameter +
                   "'");
      }
      r.states.push_back(std::move(rs));
    }
    // No states gives -1 and no name gives the first state; a name that matches none also falls
    // back to the first, with a warning.
    r.defaultState =
        l.states.empty() ? -1 : (l.defaultState.empty() ? 0 : stateIndex(l.defaultState));
    if (r.defaultState < 0 && !l.states.empty()) {
      WarnOnce("animator controller '" + name + "': no default state '" + l.defaultState + "'");
      r.defaultState = 0;
    }
    for (const AnimatorTransition& t : l.transitions) {
      ResolvedTransition rt;
      rt.source = &t;
      rt.target = stateIndex(t.to);
      if (rt.target < 0) {
        WarnOnce("animator controller '" + name + "': transition to unknown state '" + t.to + "'");
        continue;
      }
      for (const AnimatorCondition& c : t.conditions) {
        auto it = paramByName_.find(c.parameter);
        // -1 is stored too, so conditionParams stays in step with conditions.
        rt.conditionParams.push_back(it == paramByName_.end() ? -1 : it->second);
        if (it == paramByName_.end())
          WarnOnce("animator controller '" + name + "': condition on unknown parameter '" +
                   c.parameter + "'");
      }
      // Counts the transitions kept so far, not those in l.transitions: if the second of three has
      // an unknown target, the third gets index 1. The skip for an unknown source comes before the
      // index is recorded, so no list points at a missing entry.
      const int index = static_cast<int>(r.transitions.size());
      if (t.from.empty()) {
        r.anyState.push_back(index);
      } else {
        const int from = stateIndex(t.from);
        if (from < 0) {
          WarnOnce("animator controller '" + name + "': transition from unknown state '" + t.from +
                   "'");
          continue;
        }
        r.states[static_cast<size_t>(from)].transitions.push_back(index);
      }
      r.transitions.push_back(std::move(rt));
    }
  }
  return resolved_;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  // Called for its effect: it refreshes the maps if the controller has changed.
  Resolved();
  auto it = paramByName_.find(std::string(name));
  return it == paramByName_.end() ? -1 : it->second;
}

int AnimatorController::ParameterIndex(int32_t hash) const {
  Resolved();
  auto it = paramByHash_.find(hash);
  return it == paramByHash_.end() ? -1 : it->second;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= layerCount()) return -1;
  const auto& states = layers_[static_cast<size_t>(layer)].states;
  for (size_t s = 0; s < states.size(); ++s)
    if (states[s].name == name) return static_cast<int>(s);
  return -1;
}

// Either form matches: on a layer named "Base Layer", the hashes of "Run" and "Base Layer.Run"
// find the same state.
int AnimatorController::FindState(int layer, int32_t hash) const {
  if (layer < 0 || layer >= layerCount()) return -1;
  const auto& states = Resolved()[static_cast<size_t>(layer)].states;
  for (size_t s = 0; s < states.size(); ++s)
    if (states[s].shortNameHash == hash || states[s].fullPathHash == hash)
      return static_cast<int>(s);
  return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::Clips() const {
  std::vector<std::shared_ptr<AnimationClip>> out;
  // Clips are compared by pointer, so two separate clips with equal contents are both listed.
  for (const AnimatorLayer& l : layers_)
    for (const AnimatorState& s : l.states)
      if (s.clip && std::find(out.begin(), out.end(), s.clip) == out.end()) out.push_back(s.clip);
  return out;
}

void AnimatorController::WarnOnce(const std::string& text) const {
  // insert tells whether the text is new. Changed does not clear warned_, so a rebuild does not
  // repeat earlier warnings.
  if (warned_.insert(text).second) Log::Warning(text);
}

}  // namespace engine
