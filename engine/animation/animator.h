// Animator: plays an AnimatorController on its object. Holds the parameter values and, per
// layer, the current state with its normalised time and any cross-fade in progress. Each
// frame the animation system steps it (scaled time, or unscaled), takes the transitions whose
// conditions hold, writes the blended pose (layers lay over each other by weight) and then
// fires the animation events passed. A Play at some normalised time with speed 0 holds that
// pose, written once. Template copies keep the controller (shared) and copy the playback.
// An animator may cull: it keeps its state, transitions and events going every frame but
// writes the pose only for a model that was drawn in the last frame, and only every third
// frame for one drawn at a coarser level of detail (engine/render's LODGroup, else its
// renderers' visibility). Leans on animator_controller.h, pose.h, engine/core's Component and
// engine/render's renderers.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animation_hash.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_state_info.h"
#include "engine/animation/pose.h"
#include "engine/core/component.h"

namespace engine {

class LODGroup;
class Renderer;

enum class AnimatorUpdateMode { Normal, UnscaledTime };
// AlwaysAnimate: the pose every frame, seen or not. CullUpdateTransforms: as above.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };

class Animator : public Component {
  OUTPOST_COMPONENT(Animator, Component)

 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator() = default;
  explicit Animator(std::shared_ptr<AnimatorController> controller) {
    SetController(std::move(controller));
  }

  static int32_t StringToHash(std::string_view name) { return AnimationHash(name); }

  float speed = 1;
  bool applyRootMotion = false;  // kept for game code; clips here carry no root motion
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
  // A model drawn at a coarser level of detail gets its pose every this many frames.
  static constexpr int kFarPoseInterval = 3;
  // Poses written since the start (for tests and benchmarks).
  uint64_t posesWritten() const { return posesWritten_; }

  // [SECTION] Controller
  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  // Starts over: parameters at their defaults, every layer in its default state, parts that
  // were animated put back at rest.
  void SetController(std::shared_ptr<AnimatorController> controller);

  // [SECTION] Parameters (an unknown name or a type mismatch warns once and does nothing)
  void SetFloat(std::string_view name, float value) { SetFloatAt(Param(name), value, name, 0); }
  void SetFloat(int32_t id, float value) { SetFloatAt(Param(id), value, {}, id); }
  float GetFloat(std::string_view name) const { return GetFloatAt(Param(name)); }
  float GetFloat(int32_t id) const { return GetFloatAt(Param(id)); }
  void SetInteger(std::string_view name, int value) { SetIntAt(Param(name), value, name, 0); }
  void SetInteger(int32_t id, int value) { SetIntAt(Param(id), value, {}, id); }
  int GetInteger(std::string_view name) const { return GetIntAt(Param(name)); }
  int GetInteger(int32_t id) const { return GetIntAt(Param(id)); }
  void SetBool(std::string_view name, bool value) { SetBoolAt(Param(name), value, name, 0); }
  void SetBool(int32_t id, bool value) { SetBoolAt(Param(id), value, {}, id); }
  bool GetBool(std::string_view name) const { return GetBoolAt(Param(name)); }  // triggers too
  bool GetBool(int32_t id) const { return GetBoolAt(Param(id)); }
  // Set until a transition that tests it is taken (or ResetTrigger).
  void SetTrigger(std::string_view name) { SetTriggerAt(Param(name), true, name, 0); }
  void SetTrigger(int32_t id) { SetTriggerAt(Param(id), true, {}, id); }
  void ResetTrigger(std::string_view name) { SetTriggerAt(Param(name), false, name, 0); }
  void ResetTrigger(int32_t id) { SetTriggerAt(Param(id), false, {}, id); }
  bool HasParameter(std::string_view name) const { return Param(name) >= 0; }
  bool HasParameter(int32_t id) const { return Param(id) >= 0; }
  int parameterCount() const { return static_cast<int>(params_.size()); }

  // [SECTION] Playback
  // layer -1: the first layer that has the state. normalizedTime kKeepTime: a state already
  // playing keeps its time, another starts at 0. Cancels a cross-fade on that layer.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  void Play(int32_t stateHash, int layer = -1, float normalizedTime = kKeepTime);
  // Fades to the state over a fraction of the current state's length (CrossFade) or over
  // seconds (CrossFadeInFixedTime). A fade already heading there is left alone.
  void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                 float normalizedTime = kKeepTime);
  void CrossFade(int32_t stateHash, float normalizedDuration, int layer = -1,
                 float normalizedTime = kKeepTime);
  void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                            float normalizedTime = kKeepTime);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // empty unless fading
  bool IsInTransition(int layer) const;
  bool HasState(int layer, int32_t stateHash) const;
  // Name of the layer's current state ("" when none).
  std::string CurrentStateName(int layer) const;

  // [SECTION] Layers
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view layerName) const;
  std::string GetLayerName(int layer) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // [SECTION] Stepping
  // Advances by deltaTime seconds (times speed), takes transitions, writes the pose and fires
  // the events passed. The animation system calls this every frame.
  void Update(float deltaTime);
  // Puts the parts back at rest and binds them again on the next step (after the model's
  // hierarchy changed); their values then become the rest pose.
  void Rebind();

  void OnEnable() override;
  void RemapReferences(const RefRemap& map) override { bindings_.Remap(map); }
  static void Reflect(Reflector<Animator>& r);

 private:
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct StatePlay {
    int state = -1;
    double time = 0;    // normalised
    double prev = 0;    // before the last step
    bool fresh = true;  // not stepped since entered: events at its start time still fire
  };
  struct LayerPlay {
    StatePlay current, next;
    bool fading = false;
    float fadeElapsed = 0, fadeDuration = 0;
    float weight = 1;
  };
  // A copy is not yet known to any system.
  struct SystemSlot {
    bool registered = false;
    SystemSlot() = default;
    SystemSlot(const SystemSlot&) {}
    SystemSlot& operator=(const SystemSlot&) { return *this; }
  };
  friend class AnimationSystem;

  int Param(std::string_view name) const {
    return controller_ ? controller_->ParameterIndex(name) : -1;
  }
  int Param(int32_t id) const { return controller_ ? controller_->ParameterIndex(id) : -1; }
  bool CheckParam(int index, AnimatorParameterType type, std::string_view name, int32_t id) const;
  void SetFloatAt(int index, float value, std::string_view name, int32_t id);
  void SetIntAt(int index, int value, std::string_view name, int32_t id);
  void SetBoolAt(int index, bool value, std::string_view name, int32_t id);
  void SetTriggerAt(int index, bool value, std::string_view name, int32_t id);
  float GetFloatAt(int index) const;
  int GetIntAt(int index) const;
  bool GetBoolAt(int index) const;

  void Reset();
  void EnsureReady();  // starts over when the controller changed since
  bool Ready() const { return controller_ && controllerVersion_ == controller_->version(); }
  // Layer and state index for a Play or CrossFade; false (with a warning) when none has it.
  bool Locate(int32_t hash, std::string_view label, int& layer, int& state);
  void PlayAt(int layer, int state, float normalizedTime);
  void FadeTo(int layer, int state, float seconds, float normalizedTime);
  AnimatorStateInfo InfoOf(int layer, const StatePlay& play) const;
  double StateLength(int layer, int state) const;
  double StateRate(int layer, int state) const;

  // Stepping (animator_playback.cpp).
  void Advance(int layer, StatePlay& play, double step,
               std::vector<std::pair<std::string, OpArg>>& events);
  bool TakeTransition(int layer);
  bool ConditionsHold(const AnimatorController::ResolvedTransition& t) const;
  void SamplePose(int layer, const StatePlay& play, Pose& out);
  void WritePose();
  // Whether this frame's pose is wanted (see cullingMode); pose work left out is done later.
  bool PoseWanted();
  // How the model was drawn in the last frame: 0 in full, more at coarser levels, -1 not.
  int DrawnLevel();

  std::shared_ptr<AnimatorController> controller_;
  uint64_t controllerVersion_ = 0;
  std::vector<ParamValue> params_;
  std::vector<LayerPlay> layers_;
  PoseBindings bindings_;
  bool bound_ = false;  // every clip's parts bound
  bool dirty_ = true;   // something changed since the pose was last written
  Pose scratchA_, scratchB_, layerPose_, result_;
  std::vector<std::pair<std::string, OpArg>> events_;
  SystemSlot slot_;
  uint64_t posesWritten_ = 0;
  // What tells whether the model was drawn, found on first need.
  struct DrawnBy {
    Ref<LODGroup> group;
    std::vector<Ref<Renderer>> renderers;
    uint64_t tree = ~uint64_t{0};  // the world's tree version when found
  };
  DrawnBy drawnBy_;
};

}  // namespace engine
