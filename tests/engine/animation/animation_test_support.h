// Helpers shared by the animation tests: a world with a frame step, simple keyed clips and
// one-state controllers, and a component that records the operations animation events call.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine::test {

constexpr double kFrame = 1.0 / 60.0;

// Local position x keyed from `from` to `to` over the clip.
inline std::shared_ptr<AnimationClip> MoveX(float length, bool loop, float from = 0, float to = 10,
                                            const std::string& path = "") {
  auto clip = std::make_shared<AnimationClip>("MoveX", length, loop);
  clip->SetCurve(path, TransformChannel::PositionX, AnimationCurve::Linear(0, from, length, to));
  return clip;
}

// Holds local position x at a constant value.
inline std::shared_ptr<AnimationClip> HoldX(float x, const std::string& path = "",
                                            float length = 1) {
  auto clip = std::make_shared<AnimationClip>("HoldX", length, true);
  clip->SetCurve(path, TransformChannel::PositionX, AnimationCurve::Constant(0, length, x));
  return clip;
}

inline std::shared_ptr<AnimatorController> OneState(std::shared_ptr<AnimationClip> clip,
                                                    const std::string& state = "Move") {
  auto c = std::make_shared<AnimatorController>("Test");
  c->AddLayer("Base Layer");
  c->AddState(0, state, std::move(clip));
  return c;
}

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() { Log::SetEcho(false); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // A root object with an animator playing the controller.
  Animator* MakeAnimated(std::shared_ptr<AnimatorController> c, const std::string& name = "Body") {
    GameObject* go = GameObject::Create(name);
    return go->AddComponent<Animator>(std::move(c));
  }
  static float X(const Animator* a) { return a->transform()->localPosition().x; }
  // Elapsed time of n frames as the world measures it.
  static double Elapsed(int frames) {
    return frames * static_cast<double>(static_cast<float>(kFrame));
  }

  World world;
};

// Records the operations animation events call on it.
class EventLog : public Component {
  OUTPOST_COMPONENT(EventLog, Component)
 public:
  std::vector<std::string> calls;
  void Footstep() { calls.push_back("Footstep"); }
  void Hit(int v) { calls.push_back("Hit:" + std::to_string(v)); }
  void Volume(float v) { calls.push_back("Volume:" + std::to_string(v)); }
  static void Reflect(Reflector<EventLog>& r) {
    r.Op("Footstep", &EventLog::Footstep).Op("Hit", &EventLog::Hit).Op("Volume", &EventLog::Volume);
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

}  // namespace engine::test
