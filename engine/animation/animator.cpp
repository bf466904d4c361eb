/*
 * Keeps the playback state of one object: parameter values and, for each layer, the current state,
 * a possible fade target and a weight. Names and hashes are turned into indices by the controller,
 * then checked here before params_ or layers_ change. Both vectors run parallel to the
 * controller's own lists, so they hold good only for the version in controllerVersion_. Calls that
 * set parameters, weights or states go through EnsureReady, which starts over on a mismatch.
 * Changes raise dirty_, the mark that the pose must be written again.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/gameobject.h"
#include "engine/core/world.h"

namespace engine {

OUTPOST_REGISTER(Animator);

namespace {
// A name known only by its hash, for warnings.
std::string HashLabel(int32_t hash) {
  std::string s = std::to_string(hash);
  s.insert(s.begin(), '#');
  return s;
}
}  // namespace

void Animator::Reflect(Reflector<Animator>& r) {
  r.Field("speed", &Animator::speed)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Computed("state", [](const Animator& a) { return Value::Text(a.CurrentStateName(0)); })
      .Computed("normalizedTime",
                [](const Animator& a) {
                  return Value::Float(a.GetCurrentAnimatorStateInfo(0).normalizedTime);
                })
      .Op("Rebind", &Animator::Rebind);
}

// [SECTION] Controller

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  // Reset does not touch bindings_, so the animated parts are put back here, before the swap.
  // Reset is called outright because EnsureReady compares version numbers only: two controllers
  // built with three additions each both stand at version 3, and the change would go unnoticed.
  bindings_.RestoreAndClear();
  controller_ = std::move(controller);
  Reset();
}

// Starting over discards set parameters, weights and playback times, so adding to a controller in
// use sends its animators back to their defaults.
void Animator::EnsureReady() {
  if (controller_ && controllerVersion_ != controller_->version()) Reset();
}

void Animator::Reset() {
  params_.clear();
  layers_.clear();
  bound_ = false;
  dirty_ = true;
  if (!controller_) return;
  controllerVersion_ = controller_->version();
  for (const AnimatorParameter& p : controller_->parameters()) {
    ParamValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // Only a Bool takes its default; a Trigger starts unset whatever defaultBool holds.
    v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    params_.push_back(v);
  }
  const auto& resolved = controller_->Resolved();
  for (size_t l = 0; l < resolved.size(); ++l) {
    LayerPlay lp;
    lp.weight = controller_->layers()[l].defaultWeight;
    // A layer without states gives -1, which InfoOf and CurrentStateName treat as nothing playing.
    // Otherwise time and prev both start at the state's cycleOffset, with no gap between them.
    const int def = resolved[l].defaultState;
    lp.current.state = def;
    if (def >= 0)
      lp.current.time = resolved[l].states[static_cast<size_t>(def)].source->cycleOffset;
    lp.current.prev = lp.current.time;
    layers_.push_back(lp);
  }
}

// [SECTION] Parameters

bool Animator::CheckParam(int index, AnimatorParameterType type, std::string_view name,
                          int32_t id) const {
  if (!controller_) return false;
  // Once EnsureReady has run, params_ matches parameters() entry for entry, so this range check
  // covers both. The type must match exactly: SetInteger on a Float is refused, not converted.
  if (index >= 0 && index < static_cast<int>(params_.size()) &&
      controller_->parameters()[static_cast<size_t>(index)].type == type)
    return true;
  const std::string label = name.empty() ? HashLabel(id) : std::string(name);
  if (index < 0 || index >= static_cast<int>(params_.size()))
    controller_->WarnOnce("animator on '" + this->name() + "': no parameter '" + label + "'");
  else
    controller_->WarnOnce("animator on '" + this->name() + "': parameter '" + label +
                          "' has another type");
  return false;
}

void Animator::SetFloatAt(int index, float value, std::string_view name, int32_t id) {
  // Must come first: a value written into an outdated params_ would be lost at the next Reset.
  // Below, dirty_ is raised only by a real change, so storing 0.5 over 0.5 leaves it alone.
  EnsureReady();
  if (!CheckParam(index, AnimatorParameterType::Float, name, id)) return;
  ParamValue& p = params_[static_cast<size_t>(index)];
  if (p.f != value) dirty_ = true;
  p.f = value;
}

void Animator::SetIntAt(int index, int value, std::string_view name, int32_t id) {
  EnsureReady();
  if (!CheckParam(index, AnimatorParameterType::Int, name, id)) return;
  ParamValue& p = params_[static_cast<size_t>(index)];
  if (p.i != value) dirty_ = true;
  p.i = value;
}

void Animator::SetBoolAt(int index, bool value, std::string_view name, int32_t id) {
  EnsureReady();
  if (!CheckParam(index, AnimatorParameterType::Bool, name, id)) return;
  ParamValue& p = params_[static_cast<size_t>(index)];
  if (p.b != value) dirty_ = true;
  p.b = value;
}

void Animator::SetTriggerAt(int index, bool value, std::string_view name, int32_t id) {
  EnsureReady();
  if (!CheckParam(index, AnimatorParameterType::Trigger, name, id)) return;
  ParamValue& p = params_[static_cast<size_t>(index)];
  if (p.b != value) dirty_ = true;
  p.b = value;
}

// Converts where the setters refuse: Int 3 reads as 3.0, a set Bool or Trigger as 1.0. An unknown
// index gives 0, and so does a known one after the controller has changed, until EnsureReady runs,
// because a const call cannot start over.
float Animator::GetFloatAt(int index) const {
  if (!Ready() || index < 0 || index >= static_cast<int>(params_.size())) return 0;
  const ParamValue& p = params_[static_cast<size_t>(index)];
  switch (controller_->parameters()[static_cast<size_t>(index)].type) {
    case AnimatorParameterType::Float:
      return p.f;
    case AnimatorParameterType::Int:
      return static_cast<float>(p.i);
    default:
      return p.b ? 1.0f : 0.0f;
  }
}

int Animator::GetIntAt(int index) const {
  if (!Ready() || index < 0 || index >= static_cast<int>(params_.size())) return 0;
  const ParamValue& p = params_[static_cast<size_t>(index)];
  switch (controller_->parameters()[static_cast<size_t>(index)].type) {
    case AnimatorParameterType::Int:
      return p.i;
    case AnimatorParameterType::Float:
      // Drops the fraction: 2.9 reads as 2, -2.9 as -2.
      return static_cast<int>(p.f);
    default:
      return p.b ? 1 : 0;
  }
}

bool Animator::GetBoolAt(int index) const {
  if (!Ready() || index < 0 || index >= static_cast<int>(params_.size())) return false;
  const ParamValue& p = params_[static_cast<size_t>(index)];
  switch (controller_->parameters()[static_cast<size_t>(index)].type) {
    case AnimatorParameterType::Float:
      return p.f != 0;
    case AnimatorParameterType::Int:
      return p.i != 0;
    default:
      return p.b;
  }
}

// [SECTION] Playback

bool Animator::Locate(int32_t hash, std::string_view label, int& layer, int& state) {
  EnsureReady();
  if (!controller_) return false;
  if (layer >= 0) {
    state = controller_->FindState(layer, hash);
  } else {
    for (int l = 0; l < controller_->layerCount() && state < 0; ++l) {
      state = controller_->FindState(l, hash);
      if (state >= 0) layer = l;
    }
  }
  if (state < 0 || layer >= layerCount()) {
    controller_->WarnOnce("animator on '" + name() + "': no state '" + std::string(label) + "'" +
                          (layer >= 0 ? " on layer " + std::to_string(layer) : ""));
    return false;
  }
  return true;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  int state = -1;
  if (Locate(AnimationHash(stateName), stateName, layer, state))
    PlayAt(layer, state, normalizedTime);
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
  int state = -1;
  if (Locate(stateHash, HashLabel(stateHash), layer, state)) PlayAt(layer, state, normalizedTime);
}

void Animator::PlayAt(int layer, int state, float normalizedTime) {
  LayerPlay& lp = layers_[static_cast<size_t>(layer)];
  const bool same = lp.current.state == state;
  lp.fading = false;
  lp.next = StatePlay{};
  // kKeepTime is minus infinity, so the equality is exact. A state already current at 0.4 goes on
  // from 0.4 and loses only its fade; an explicit time restarts even the same state.
  if (normalizedTime == kKeepTime && same) {
    dirty_ = true;
    return;
  }
  lp.current.state = state;
  // NaN is unequal to kKeepTime and needs its own test, or it would persist through later
  // additions to the time.
  lp.current.time =
      normalizedTime == kKeepTime || std::isnan(normalizedTime) ? 0.0 : normalizedTime;
  lp.current.prev = lp.current.time;
  lp.current.fresh = true;
  dirty_ = true;
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float normalizedTime) {
  int state = -1;
  if (!Locate(AnimationHash(stateName), stateName, layer, state)) return;
  // The length is that of the state current now, read before FadeTo may replace it: 0.25 of a
  // 2-second clip fades over 0.5 seconds. State speed is not counted. Without a clip the length is
  // 1, so the fraction acts as seconds.
  const LayerPlay& lp = layers_[static_cast<size_t>(layer)];
  FadeTo(layer, state,
         static_cast<float>(normalizedDuration * StateLength(layer, lp.current.state)),
         normalizedTime);
}

void Animator::CrossFade(int32_t stateHash, float normalizedDuration, int layer,
                         float normalizedTime) {
  int state = -1;
  if (!Locate(stateHash, HashLabel(stateHash), layer, state)) return;
  const LayerPlay& lp = layers_[static_cast<size_t>(layer)];
  FadeTo(layer, state,
         static_cast<float>(normalizedDuration * StateLength(layer, lp.current.state)),
         normalizedTime);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float normalizedTime) {
  int state = -1;
  if (Locate(AnimationHash(stateName), stateName, layer, state))
    FadeTo(layer, state, seconds, normalizedTime);
}

void Animator::FadeTo(int layer, int state, float seconds, float normalizedTime) {
  LayerPlay& lp = layers_[static_cast<size_t>(layer)];
  const bool keep = normalizedTime == kKeepTime;
  // With kKeepTime a repeated request changes nothing, so the same fade may be asked for every
  // frame without restarting it.
  if (keep && ((lp.fading && lp.next.state == state) || (!lp.fading && lp.current.state == state)))
    return;
  // A layer holds one source and one target, so an interrupted fade keeps the side it is nearer
  // to. With a duration of 0.4, at 0.3 elapsed 0.6 > 0.4 and the old target becomes the source; at
  // 0.2 the old source stays and the old target is dropped.
  if (lp.fading && lp.fadeDuration > 0 && lp.fadeElapsed * 2 > lp.fadeDuration)
    lp.current = lp.next;
  const double start = keep || std::isnan(normalizedTime) ? 0.0 : normalizedTime;
  dirty_ = true;
  // Written as a negation so that NaN, like zero and negative durations, switches at once.
  if (!(seconds > 0)) {
    lp.fading = false;
    lp.current = StatePlay{state, start, start, true};
    return;
  }
  lp.next = StatePlay{state, start, start, true};
  lp.fading = true;
  lp.fadeElapsed = 0;
  lp.fadeDuration = seconds;
}

// The result is always above zero: a bad index, a state with no clip or a clip of no length counts
// as 1.
double Animator::StateLength(int layer, int state) const {
  if (!controller_ || layer < 0 || layer >= controller_->layerCount() || state < 0) return 1;
  const auto& states = controller_->layers()[static_cast<size_t>(layer)].states;
  if (state >= static_cast<int>(states.size())) return 1;
  const auto& clip = states[static_cast<size_t>(state)].clip;
  return clip && clip->length > 0 ? clip->length : 1.0;
}

// Checks nothing itself: the controller must be set, and layer and state in range. Speed 2 with a
// parameter at 0.5 gives 1. The animator's own speed is not included.
double Animator::StateRate(int layer, int state) const {
  const auto& rs =
      controller_->Resolved()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  double rate = rs.source->speed;
  if (rs.speedParam >= 0) rate *= GetFloatAt(rs.speedParam);
  return rate;
}

AnimatorStateInfo Animator::InfoOf(int layer, const StatePlay& play) const {
  AnimatorStateInfo info;
  // play.state is an index into the version it was set under; without Ready() it could name
  // another state, or none, after the controller changed.
  if (!Ready() || layer < 0 || layer >= layerCount() || play.state < 0) return info;
  const auto& rs =
      controller_->Resolved()[static_cast<size_t>(layer)].states[static_cast<size_t>(play.state)];
  info.fullPathHash = rs.fullPathHash;
  info.shortNameHash = rs.shortNameHash;
  info.tagHash = rs.tagHash;
  info.normalizedTime = static_cast<float>(play.time);
  info.length = static_cast<float>(StateLength(layer, play.state));
  info.speed = rs.source->speed;
  info.speedMultiplier = rs.speedParam >= 0 ? GetFloatAt(rs.speedParam) : 1.0f;
  info.loop = rs.source->clip && rs.source->clip->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return InfoOf(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount() || !layers_[static_cast<size_t>(layer)].fading) return {};
  return InfoOf(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].fading;
}

bool Animator::HasState(int layer, int32_t stateHash) const {
  return controller_ && controller_->FindState(layer, stateHash) >= 0;
}

std::string Animator::CurrentStateName(int layer) const {
  if (!Ready() || layer < 0 || layer >= layerCount()) return "";
  const int s = layers_[static_cast<size_t>(layer)].current.state;
  if (s < 0) return "";
  return controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(s)].name;
}

// [SECTION] Layers

int Animator::GetLayerIndex(std::string_view layerName) const {
  return controller_ ? controller_->FindLayer(layerName) : -1;
}

std::string Animator::GetLayerName(int layer) const {
  if (!controller_ || layer < 0 || layer >= controller_->layerCount()) return "";
  return controller_->layers()[static_cast<size_t>(layer)].name;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  EnsureReady();
  if (layer < 0 || layer >= layerCount()) return;
  float& w = layers_[static_cast<size_t>(layer)].weight;
  if (w != weight) dirty_ = true;
  w = weight;
}

// [SECTION] Lifecycle

void Animator::OnEnable() {
  // Raised even when already registered, so enabling again asks for a fresh pose. With no current
  // world the slot stays unregistered and the next OnEnable tries again.
  dirty_ = true;
  if (slot_.registered) return;
  if (World* w = World::Current()) {
    AnimationSystem::For(*w).Add(this);
    slot_.registered = true;
  }
}

void Animator::Rebind() {
  // Parameters, weights and playback times stay as they are, unlike in SetController.
  bindings_.RestoreAndClear();
  bound_ = false;
  dirty_ = true;
}

}  // namespace engine
