// Animator stepping: time, transitions, the blended pose and the events passed.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/lod_group.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Exit time reached: at or past it, or, on a loop with an exit time below 1, past it in the
// current loop (or crossed it on the way into this one).
bool ExitReached(double prev, double time, double exitTime, bool loop) {
  // Without looping, or with an exit time of 1 or more, the raw accumulated time is compared, so
  // an exit time of 2.5 on a looping clip waits for two and a half passes.
  if (!loop || exitTime >= 1) return time >= exitTime;
  const double frac = time - std::floor(time);
  // The floor comparison catches an exit point jumped over in one step. With exitTime 0.75, prev
  // 0.7 and time 1.1, frac is only 0.1, but floor(0.35) = 0 is greater than floor(-0.05) = -1, so
  // the exit counts as reached.
  return frac >= exitTime || std::floor(time - exitTime) > std::floor(prev - exitTime);
}

}  // namespace

// Steps every layer first, then writes one blended pose, then sends the events gathered on the
// way. Time, transitions and events go on even when the pose is skipped, so culling changes only
// what is written to the parts.
void Animator::Update(float deltaTime) {
  EnsureReady();
  GameObject* go = gameObject();
  if (!controller_ || layers_.empty() || !go) return;
  const double step = static_cast<double>(deltaTime) * speed;
  bool fading = false;
  for (const LayerPlay& lp : layers_) fading = fading || lp.fading;
  // Held still with nothing new: the pose written last time stands.
  if (step == 0 && !dirty_ && !fading) return;
  // Cleared before the layers run, because the branch that skips the pose sets it again for a
  // later update.
  dirty_ = false;

  std::vector<std::pair<std::string, OpArg>> events;
  for (size_t l = 0; l < layers_.size(); ++l) {
    LayerPlay& lp = layers_[l];
    if (lp.current.state < 0) continue;
    const int layer = static_cast<int>(l);
    Advance(layer, lp.current, step, events);
    if (lp.fading) {
      Advance(layer, lp.next, step, events);
      // The fade counts elapsed time by size, so it still finishes when a negative speed runs the
      // states backwards.
      lp.fadeElapsed += static_cast<float>(std::fabs(step));
      if (lp.fadeElapsed >= lp.fadeDuration) {
        // The incoming state keeps the time it gathered during the fade, so its motion carries on
        // without a jump.
        lp.current = lp.next;
        lp.next = StatePlay{};
        lp.fading = false;
      }
    }
    // A running fade is not interrupted. One that ended just above has cleared the flag, so its
    // new state may start another transition in this same update.
    if (!lp.fading) TakeTransition(layer);
  }
  if (PoseWanted()) {
    bindings_.Begin(go);
    if (!bound_) {
      // Binding the paths of all clips before the pose is written lets rest values be read before
      // that write moves the parts. A path first bound later would take whatever value its part
      // had by then as rest.
      for (const auto& clip : controller_->Clips())
        for (const std::string& path : clip->Paths()) bindings_.Target(path);
      bound_ = true;
    }
    WritePose();
    ++posesWritten_;
  } else {
    dirty_ = true;  // the pose left out is written when next wanted, even if held still
  }
  // Handlers run last: they may play states, set parameters or switch the animator off.
  for (auto& [fn, arg] : events) go->SendMessage(fn, arg);
}

bool Animator::PoseWanted() {
  if (cullingMode == AnimatorCullingMode::AlwaysAnimate) return true;
  const int level = DrawnLevel();
  if (level < 0) return false;
  if (level == 0) return true;
  // Coarse models take turns, so their poses spread over the frames.
  const auto turn =
      static_cast<uint64_t>(Time::frameCount()) + reinterpret_cast<uintptr_t>(this) / 64;
  // The address part is constant for one animator and differs between animators, so those sharing
  // a frame count fall on different turns.
  return turn % kFarPoseInterval == 0;
}

// Returns the LOD group's level when an enabled group exists, otherwise 0 if some renderer is
// visible and -1 if none is. The component search is repeated only when the world's tree version
// differs from the one stored with the cache.
int Animator::DrawnLevel() {
  GameObject* go = gameObject();
  const World* world = World::Current();
  const uint64_t tree = world ? world->treeVersion() : 0;
  if (drawnBy_.tree != tree) {
    drawnBy_.group = Ref<LODGroup>(go->GetComponent<LODGroup>());
    drawnBy_.renderers.clear();
    for (Renderer* r : go->GetComponentsInChildren<Renderer>(true))
      drawnBy_.renderers.emplace_back(r);
    drawnBy_.tree = tree;
  }
  if (LODGroup* g = drawnBy_.group.get(); g && g->isActiveAndEnabled()) return g->currentLOD();
  for (const Ref<Renderer>& r : drawnBy_.renderers)
    if (r && r->isVisible()) return 0;
  return -1;
}

// Moves one state's normalised time and queues the clip events passed. The state is used directly
// as an index, so callers must leave out layers whose state is negative, as Update does.
void Animator::Advance(int layer, StatePlay& play, double step,
                       std::vector<std::pair<std::string, OpArg>>& events) {
  play.prev = play.time;
  // Seconds become a fraction of the state's length: a step of 0.5 at rate 1 in a 2 second state
  // adds 0.25.
  play.time += step * StateRate(layer, play.state) / StateLength(layer, play.state);
  const auto& clip = controller_->layers()[static_cast<size_t>(layer)]
                         .states[static_cast<size_t>(play.state)]
                         .clip;
  if (clip && !clip->events().empty()) {
    std::vector<const AnimationEvent*> passed;
    clip->CollectEvents(play.prev, play.time, play.fresh, passed);
    // Name and argument are copied into the list, since the handlers run only after all layers are
    // done.
    for (const AnimationEvent* e : passed) events.emplace_back(e->functionName, e->argument);
  }
  play.fresh = false;
}

// All conditions must hold. An empty list passes, which is what lets a transition with only an
// exit time be taken.
bool Animator::ConditionsHold(const AnimatorController::ResolvedTransition& t) const {
  const auto& conditions = t.source->conditions;
  for (size_t i = 0; i < conditions.size(); ++i) {
    const int index = t.conditionParams[i];
    // A condition with no matching parameter index blocks the whole transition.
    if (index < 0) return false;
    const AnimatorCondition& c = conditions[i];
    const ParamValue& v = params_[static_cast<size_t>(index)];
    const AnimatorParameterType type = controller_->parameters()[static_cast<size_t>(index)].type;
    // Every parameter type is reduced to one number, with bools and triggers as 1 or 0, so each
    // mode below works on any type.
    const double number = type == AnimatorParameterType::Float ? v.f
                          : type == AnimatorParameterType::Int ? v.i
                                                               : (v.b ? 1 : 0);
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = number != 0;
        break;
      case AnimatorConditionMode::IfNot:
        holds = number == 0;
        break;
      case AnimatorConditionMode::Greater:
        holds = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = number == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = number != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Takes the first transition that qualifies, so list order is priority, and the any-state list
// comes before the current state's own.
bool Animator::TakeTransition(int layer) {
  const auto& rl = controller_->Resolved()[static_cast<size_t>(layer)];
  LayerPlay& lp = layers_[static_cast<size_t>(layer)];
  const auto& states = controller_->layers()[static_cast<size_t>(layer)].states;
  auto take = [&](int index, bool fromAny) {
    const auto& t = rl.transitions[static_cast<size_t>(index)];
    const AnimatorTransition& src = *t.source;
    if (fromAny && t.target == lp.current.state && !src.canTransitionToSelf) return false;
    if (src.conditions.empty() && !src.hasExitTime) return false;  // never taken
    if (src.hasExitTime) {
      const auto& clip = states[static_cast<size_t>(lp.current.state)].clip;
      if (!ExitReached(lp.current.prev, lp.current.time, src.exitTime, clip && clip->loop))
        return false;
    }
    if (!ConditionsHold(t)) return false;
    // Triggers are used up only once every check has passed, so a refused transition leaves them
    // set. Parameters are shared by the layers, so a trigger spent by one layer is already false
    // for the layers stepped after it.
    for (const int p : t.conditionParams)
      if (controller_->parameters()[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger)
        params_[static_cast<size_t>(p)].b = false;
    // A duration that is not fixed is a share of the current state's length: 0.25 of a 2 second
    // state fades for 0.5 seconds.
    const double seconds =
        src.fixedDuration ? src.duration : src.duration * StateLength(layer, lp.current.state);
    const StatePlay target{t.target, src.offset, src.offset, true};
    // Only a positive duration starts a fade, as WritePose divides by it. Otherwise the target
    // replaces the current state at once and shows in this update's pose.
    if (seconds > 0) {
      lp.next = target;
      lp.fading = true;
      lp.fadeElapsed = 0;
      lp.fadeDuration = static_cast<float>(seconds);
    } else {
      lp.current = target;
    }
    return true;
  };
  for (const int index : rl.anyState)
    if (take(index, true)) return true;
  if (lp.current.state < 0) return false;
  for (const int index : rl.states[static_cast<size_t>(lp.current.state)].transitions)
    if (take(index, false)) return true;
  return false;
}

// Clearing first means a state without a clip yields a pose that holds nothing, which later reads
// as rest.
void Animator::SamplePose(int layer, const StatePlay& play, Pose& out) {
  out.Clear();
  const auto& clip = controller_->layers()[static_cast<size_t>(layer)]
                         .states[static_cast<size_t>(play.state)]
                         .clip;
  if (!clip) return;
  PoseWriter writer(bindings_, out);
  clip->Sample(clip->ClipFraction(play.time), writer);
}

void Animator::WritePose() {
  result_.Clear();
  for (size_t l = 0; l < layers_.size(); ++l) {
    const LayerPlay& lp = layers_[l];
    if (lp.current.state < 0) continue;
    // The first layer is the base and ignores its stored weight.
    const float weight = l == 0 ? 1.0f : lp.weight;
    if (weight <= 0) continue;
    const int layer = static_cast<int>(l);
    if (lp.fading) {
      SamplePose(layer, lp.current, scratchA_);
      SamplePose(layer, lp.next, scratchB_);
      // The incoming state's share is elapsed over duration: 0.1 of 0.4 seconds gives it 0.25.
      Pose::Mix(scratchA_, scratchB_, lp.fadeElapsed / lp.fadeDuration, layerPose_);
    } else {
      SamplePose(layer, lp.current, layerPose_);
    }
    result_.Overlay(layerPose_, weight, bindings_);
  }
  // Parts are written once, after all layers are stacked, so they never receive a half-blended
  // value.
  bindings_.Write(result_);
}

}  // namespace engine
