// Humanoid motion in code: swings of the named parts about their joints, body bob, crouch,
// aim, recoil and a backward fall, plus the controller that picks between them.
#include "kits/soldier/humanoid_motion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/pose.h"
#include "engine/core/gameobject.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"

namespace kits {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::AnimatorTransition;
using engine::GameObject;
using engine::Mathf;
using engine::PoseWriter;
using engine::Quaternion;
using engine::TargetBinding;
using engine::Transform;
using engine::Vector3;

const std::vector<std::string>& PartNames() {
  static const std::vector<std::string> names{HumanoidParts::kTorso,   HumanoidParts::kHead,
                                              HumanoidParts::kLeftArm, HumanoidParts::kRightArm,
                                              HumanoidParts::kLeftLeg, HumanoidParts::kRightLeg};
  return names;
}

// What the clips write: the body parts and the rifle.
const std::vector<std::string>& AnimatedParts() {
  static const std::vector<std::string> parts = [] {
    std::vector<std::string> p = PartNames();
    p.emplace_back(HumanoidParts::kRifle);
    return p;
  }();
  return parts;
}

// The six parts, in PartNames' order.
enum Part { kTorso, kHead, kLeftArm, kRightArm, kLeftLeg, kRightLeg, kPartCount };

// The parts of the body a sample poses, looked up once per sample (a crowd samples every frame),
// and which of them hang from no other part (moving one moves what hangs from it).
struct Body {
  int index[kPartCount];
  Transform* part[kPartCount];
  bool topLevel[kPartCount];

  explicit Body(PoseWriter& pose) {
    const auto& names = PartNames();
    for (int k = 0; k < kPartCount; ++k) {
      index[k] = pose.Bind(names[static_cast<size_t>(k)]);
      part[k] = pose.Rest(index[k]).transform.get();
    }
    const Transform* root = pose.object() ? pose.object()->transform() : nullptr;
    for (int k = 0; k < kPartCount; ++k) topLevel[k] = part[k] && TopLevel(part[k], root);
  }
  bool IsPart(const Transform* t) const {
    return std::find(std::begin(part), std::end(part), t) != std::end(part);
  }
  bool TopLevel(const Transform* t, const Transform* root) const {
    for (const Transform* p = t->parent(); p && p != root; p = p->parent())
      if (IsPart(p)) return false;
    return true;
  }
};

void Turn(PoseWriter& pose, const Body& body, Part k, float x, float y = 0, float z = 0) {
  if (!body.part[k]) return;
  const int i = body.index[k];
  pose.SetLocalRotation(i, pose.Rest(i).restRotation * Quaternion::Euler(x, y, z));
}

// Moves the whole body (every top-level part) by dy.
void Lift(PoseWriter& pose, const Body& body, float dy) {
  for (int k = 0; k < kPartCount; ++k)
    if (body.topLevel[k]) {
      const int i = body.index[k];
      pose.SetLocalPosition(i, pose.Rest(i).restPosition + Vector3(0, dy, 0));
    }
}

float Phase(float t) { return 2.0f * Mathf::PI * t; }

void Idle(float t, PoseWriter& pose, const HumanoidOptions& o) {
  const Body body(pose);
  const float breathe = std::sin(Phase(t));
  Lift(pose, body, 0.004f * o.bodyHeight * breathe);
  Turn(pose, body, kTorso, 1.5f * breathe);
  Turn(pose, body, kHead, 0, 6.0f * std::sin(Phase(t) * 0.5f));
  Turn(pose, body, kLeftArm, 2.0f + 2.0f * breathe, 0, -4);
  Turn(pose, body, kRightArm, 2.0f + 2.0f * breathe, 0, 4);
}

void Stride(float t, PoseWriter& pose, const HumanoidOptions& o, float legs, float arms, float lean,
            float bob, float armsForward) {
  const Body body(pose);
  const float s = std::sin(Phase(t));
  Lift(pose, body, -bob * o.bodyHeight * s * s);
  Turn(pose, body, kLeftLeg, -legs * s);
  Turn(pose, body, kRightLeg, legs * s);
  Turn(pose, body, kLeftArm, armsForward + arms * s, 0, -4);
  Turn(pose, body, kRightArm, armsForward - arms * s, 0, 4);
  Turn(pose, body, kTorso, lean, 4.0f * s);
  Turn(pose, body, kHead, -lean * 0.5f, -3.0f * s);
}

void Crouch(float t, PoseWriter& pose, const HumanoidOptions& o) {
  const Body body(pose);
  const float breathe = std::sin(Phase(t));
  Lift(pose, body, -0.28f * o.bodyHeight);
  Turn(pose, body, kLeftLeg, -55);
  Turn(pose, body, kRightLeg, -45);
  Turn(pose, body, kTorso, 12 + breathe);
  Turn(pose, body, kHead, -8);
  Turn(pose, body, kLeftArm, -25, 0, -4);
  Turn(pose, body, kRightArm, -25, 0, 4);
}

// Where the hand is in the arm's frame: a bent arm marks it with a child; a straight one ends
// straight below its joint.
Vector3 HandOf(const Transform& arm) {
  const Transform* hand = arm.Find(HumanoidParts::kHand);
  return hand ? hand->localPosition() : Vector3::down;
}

// Swings an arm forward until the line from its joint to its hand points `raise` degrees
// forward of straight down (90: level), whatever its rest pose and shape, then twists it by
// yaw. Gives the rotation written.
Quaternion RaiseArm(PoseWriter& pose, const char* part, float raise, float yaw) {
  Transform* arm = pose.Find(part);
  if (!arm) return Quaternion::identity;
  const int i = pose.Bind(part);
  const Quaternion rest = pose.Rest(i).restRotation;
  const Vector3 hand = rest * HandOf(*arm);
  const float atRest = std::atan2(hand.z, -hand.y) * Mathf::Rad2Deg;
  // About the parent's x axis, so the hand's angle changes by exactly the swing.
  const Quaternion q =
      Quaternion::Euler(atRest - raise, 0, 0) * rest * Quaternion::Euler(0, yaw, 0);
  pose.SetLocalRotation(i, q);
  return q;
}

// The rifle to the shoulder, both hands level in front; kick raises them further. A rifle
// beside the arms (not carried by one) rises with the right hand, still pointing ahead.
void Aim(PoseWriter& pose, float kick) {
  const Quaternion right = RaiseArm(pose, HumanoidParts::kRightArm, 85 + kick, -8);
  RaiseArm(pose, HumanoidParts::kLeftArm, 80 + kick, 20);
  Transform* arm = pose.Find(HumanoidParts::kRightArm);
  Transform* rifle = pose.Find(HumanoidParts::kRifle);
  if (!arm || !rifle || rifle->parent() != arm->parent()) return;
  const Vector3 hand = HandOf(*arm);
  const Quaternion armRest = pose.Rest(pose.Bind(HumanoidParts::kRightArm)).restRotation;
  const int i = pose.Bind(HumanoidParts::kRifle);
  pose.SetLocalPosition(i, pose.Rest(i).restPosition + right * hand - armRest * hand);
}

void AimStance(float t, PoseWriter& pose) {
  const Body body(pose);
  const float breathe = std::sin(Phase(t));
  Aim(pose, breathe);
  Turn(pose, body, kTorso, 2, -6);
  Turn(pose, body, kHead, 4, 6);
  Turn(pose, body, kLeftLeg, -8);
  Turn(pose, body, kRightLeg, 6);
}

void Shoot(float t, PoseWriter& pose) {
  constexpr float kPeak = 0.15f;
  const float kick = t < kPeak ? t / kPeak : std::max(0.0f, 1 - (t - kPeak) / (1 - kPeak));
  Aim(pose, 12 * kick);
}

// Falls backwards about the feet; arms fling up, legs give.
void Death(float t, PoseWriter& pose) {
  const Body body(pose);
  const float e = std::min(1.0f, t * t * 1.6f + t * 0.4f);
  const Quaternion fall = Quaternion::Euler(-85 * e, 0, 0);
  const Quaternion legs = Quaternion::Euler(-20 * e, 0, 0);
  const Quaternion extra[kPartCount] = {Quaternion::identity,
                                        Quaternion::Euler(-15 * e, 0, 0),
                                        Quaternion::Euler(-70 * e, 0, -25 * e),
                                        Quaternion::Euler(-70 * e, 0, 25 * e),
                                        legs,
                                        legs};
  for (int k = 0; k < kPartCount; ++k) {
    if (!body.part[k]) continue;
    const int i = body.index[k];
    const TargetBinding& rest = pose.Rest(i);
    if (body.topLevel[k]) {
      pose.SetLocalPosition(i, fall * rest.restPosition);
      pose.SetLocalRotation(i, fall * rest.restRotation * extra[k]);
    } else {
      pose.SetLocalRotation(i, rest.restRotation * extra[k]);
    }
  }
  // The rifle goes down with its soldier, slipping sideways to lie flat across the body, rather
  // than hanging where the chest was.
  const Transform* root = pose.object() ? pose.object()->transform() : nullptr;
  if (Transform* rifle = pose.Find(HumanoidParts::kRifle); rifle && body.TopLevel(rifle, root)) {
    const int i = pose.Bind(HumanoidParts::kRifle);
    const TargetBinding& rest = pose.Rest(i);
    pose.SetLocalPosition(i, fall * rest.restPosition + Vector3(0.25f * e, 0, 0));
    pose.SetLocalRotation(i, rest.restRotation * Quaternion::Euler(0, 65 * e, 0));
  }
}

}  // namespace

std::shared_ptr<AnimationClip> HumanoidClip(HumanoidMotion motion, const HumanoidOptions& options) {
  const HumanoidOptions o = options;
  std::shared_ptr<AnimationClip> clip;
  auto make = [&](const char* name, float length, bool loop, auto fn) {
    clip = std::make_shared<AnimationClip>(name, length, loop);
    clip->SetProcedural([o, fn](float t, GameObject*, PoseWriter& pose) { fn(t, pose, o); },
                        AnimatedParts());
  };
  switch (motion) {
    case HumanoidMotion::Idle:
      make("Idle", 3.0f, true,
           [](float t, PoseWriter& p, const HumanoidOptions& op) { Idle(t, p, op); });
      break;
    case HumanoidMotion::Walk:
      make("Walk", o.walkCycle, true, [](float t, PoseWriter& p, const HumanoidOptions& op) {
        Stride(t, p, op, 25, 20, 3, 0.02f, 0);
      });
      break;
    case HumanoidMotion::Run:
      make("Run", o.runCycle, true, [](float t, PoseWriter& p, const HumanoidOptions& op) {
        Stride(t, p, op, 45, 40, 8, 0.04f, -15);
      });
      break;
    case HumanoidMotion::Crouch:
      make("Crouch", 2.0f, true,
           [](float t, PoseWriter& p, const HumanoidOptions& op) { Crouch(t, p, op); });
      break;
    case HumanoidMotion::Aim:
      make("Aim", 2.0f, true,
           [](float t, PoseWriter& p, const HumanoidOptions&) { AimStance(t, p); });
      break;
    case HumanoidMotion::Shoot:
      make("Shoot", o.shootSeconds, false,
           [](float t, PoseWriter& p, const HumanoidOptions&) { Shoot(t, p); });
      if (!o.shootEvent.empty()) clip->AddEvent(0, o.shootEvent);
      break;
    case HumanoidMotion::Death: {
      clip = std::make_shared<AnimationClip>("Death", 1.2f, false);
      clip->SetProcedural([](float t, GameObject*, PoseWriter& pose) { Death(t, pose); },
                          AnimatedParts());
      break;
    }
  }
  return clip;
}

std::shared_ptr<AnimatorController> HumanoidController(const HumanoidOptions& o) {
  auto c = std::make_shared<AnimatorController>("Humanoid");
  const bool byState = !o.stateParameter.empty();
  const bool bySpeed = !byState && !o.speedParameter.empty();
  if (byState) c->AddInt(o.stateParameter);
  if (bySpeed) c->AddFloat(o.speedParameter);
  if (!o.crouchParameter.empty()) c->AddBool(o.crouchParameter);
  if (!o.shootParameter.empty()) c->AddTrigger(o.shootParameter);
  if (!o.deadParameter.empty()) c->AddBool(o.deadParameter);

  c->AddLayer("Base Layer");
  c->AddState(0, "Idle", HumanoidClip(HumanoidMotion::Idle, o));
  c->AddState(0, "Walk", HumanoidClip(HumanoidMotion::Walk, o));
  c->AddState(0, "Run", HumanoidClip(HumanoidMotion::Run, o));
  if (byState) c->AddState(0, "Aim", HumanoidClip(HumanoidMotion::Aim, o));
  if (!o.crouchParameter.empty()) c->AddState(0, "Crouch", HumanoidClip(HumanoidMotion::Crouch, o));
  if (!o.deadParameter.empty()) c->AddState(0, "Dead", HumanoidClip(HumanoidMotion::Death, o));

  // Any-state transitions whose conditions do not overlap: each state is entered when its own
  // conditions start to hold, whatever plays.
  auto alive = [&](AnimatorTransition& t) -> AnimatorTransition& {
    if (!o.deadParameter.empty()) t.IfFalse(o.deadParameter);
    return t;
  };
  auto standing = [&](AnimatorTransition& t) -> AnimatorTransition& {
    if (!o.crouchParameter.empty()) t.IfFalse(o.crouchParameter);
    return alive(t);
  };
  const float fade = o.fadeSeconds;
  if (!o.deadParameter.empty())
    c->AddAnyStateTransition(0, "Dead").IfTrue(o.deadParameter).Fade(0.2f);
  if (!o.crouchParameter.empty())
    alive(c->AddAnyStateTransition(0, "Crouch").IfTrue(o.crouchParameter).Fade(fade));
  if (byState) {
    const char* states[] = {"Idle", "Walk", "Run", "Aim"};
    for (int k = 0; k < 4; ++k)
      standing(c->AddAnyStateTransition(0, states[k]).Equals(o.stateParameter, k).Fade(fade));
  } else if (bySpeed) {
    standing(c->AddAnyStateTransition(0, "Run").Greater(o.speedParameter, o.runSpeed).Fade(fade));
    standing(c->AddAnyStateTransition(0, "Walk")
                 .Greater(o.speedParameter, o.walkSpeed)
                 .Less(o.speedParameter, o.runSpeed)
                 .Fade(fade));
    standing(c->AddAnyStateTransition(0, "Idle").Less(o.speedParameter, o.walkSpeed).Fade(fade));
  } else if (!o.crouchParameter.empty()) {
    standing(c->AddTransition(0, "Crouch", "Idle")).Fade(fade);
  }

  if (!o.shootParameter.empty()) {
    c->AddLayer("Upper Body");
    c->AddState(1, "Empty");
    c->AddState(1, "Shoot", HumanoidClip(HumanoidMotion::Shoot, o));
    c->AddTransition(1, "Empty", "Shoot").OnTrigger(o.shootParameter).Fade(0.03f);
    c->AddTransition(1, "Shoot", "Shoot").OnTrigger(o.shootParameter);
    c->AddTransition(1, "Shoot", "Empty").ExitTime(1).Fade(0.1f);
  }
  return c;
}

}  // namespace kits
