// Ready-made humanoid motion on a model of primitive parts: the controller picks idle, walk,
// run, crouch, aim and death from its parameters, and the clips move the named parts.
#include "kits/soldier/humanoid_motion.h"

#include <algorithm>
#include <cmath>

#include "kits/soldier/soldier_model.h"
#include "tests/engine/animation/animation_test_support.h"

namespace kits {
namespace {

using namespace engine;
using engine::test::AnimationTest;
using engine::test::EventLog;

// Plain pointers into the scene, which owns the objects; the struct only saves looking the parts
// up by name.
struct Model {
  GameObject* root = nullptr;
  Transform *torso = nullptr, *head = nullptr, *leftArm = nullptr, *rightArm = nullptr,
            *leftLeg = nullptr, *rightLeg = nullptr;
};

// Parts as siblings under the root, or arms and head under the torso.
Model BuildModel(bool nested) {
  Model m;
  m.root = GameObject::Create("Soldier");
  auto part = [&](const char* name, Transform* parent, Vector3 at) {
    Transform* t = GameObject::Create(name, parent)->transform();
    t->SetLocalPosition(at);
    return t;
  };
  Transform* r = m.root->transform();
  m.torso = part("Torso", r, Vector3(0, 1.0f, 0));
  Transform* upper = nested ? m.torso : r;
  // A nested part is placed relative to the torso, which is already at height 1, so both layouts
  // put the head at 1.6 in the world and the same expectations serve for both. The legs hang from
  // the root either way.
  const float y = nested ? 0.0f : 1.0f;
  m.head = part("Head", upper, Vector3(0, y + 0.6f, 0));
  m.leftArm = part("LeftArm", upper, Vector3(-0.3f, y + 0.45f, 0));
  m.rightArm = part("RightArm", upper, Vector3(0.3f, y + 0.45f, 0));
  m.leftLeg = part("LeftLeg", r, Vector3(-0.12f, 0.9f, 0));
  m.rightLeg = part("RightLeg", r, Vector3(0.12f, 0.9f, 0));
  return m;
}

// How far forward a hanging limb points: z of its local down direction.
float Forward(const Transform* limb) { return (limb->localRotation() * Vector3::down).z; }

class HumanoidTest : public AnimationTest, public ::testing::WithParamInterface<bool> {
 protected:
  Animator* Animate(const Model& m, const HumanoidOptions& o = {}) {
    return m.root->AddComponent<Animator>(HumanoidController(o));
  }
  // Largest forward swing of a limb over some frames.
  float MaxSwing(const Transform* limb, int frames) {
    float most = 0;
    for (int i = 0; i < frames; ++i) {
      Step();
      // The absolute value lets a backward swing count as much as a forward one, so the starting
      // point within the stride matters less.
      most = std::max(most, std::fabs(Forward(limb)));
    }
    return most;
  }
  // Layer 0 holds the whole-body states, layer 1 the shot laid over them.
  static std::string State(const Animator* a, int layer = 0) { return a->CurrentStateName(layer); }
};

TEST_P(HumanoidTest, SpeedPicksIdleWalkAndRun) {
  Model m = BuildModel(GetParam());
  Animator* a = Animate(m);
  Step(5);
  EXPECT_EQ(State(a), "Idle");
  a->SetFloat("Speed", 1.0f);
  // The waits give each transition time to finish before the state's name is read. Speeds 1 and 6
  // fall on either side of the change from walk to run.
  Step(20);
  EXPECT_EQ(State(a), "Walk");
  a->SetFloat("Speed", 6.0f);
  Step(20);
  EXPECT_EQ(State(a), "Run");
  a->SetFloat("Speed", 0);
  Step(20);
  EXPECT_EQ(State(a), "Idle");
}

TEST_P(HumanoidTest, WalkingSwingsLegsAndArmsInOppositionAndLeavesTheRootAlone) {
  Model m = BuildModel(GetParam());
  // The root is moved off the origin so that a clip writing to it would show; the comparisons at
  // the end are exact, since nothing may touch it.
  m.root->transform()->SetLocalPosition(Vector3(4, 0, -2));
  Animator* a = Animate(m);
  a->SetFloat("Speed", 1.0f);
  // Lets the blend from idle to walking pass before the limbs are compared.
  Step(30);
  bool sawOpposite = false;
  for (int i = 0; i < 60; ++i) {
    Step();
    const float l = Forward(m.leftLeg), r = Forward(m.rightLeg);
    // Near the middle of the stride all limbs are close to zero and their signs mean little, so
    // only frames with the leg at least about 11 degrees out are checked. The flag makes sure that
    // there were such frames.
    if (std::fabs(l) > 0.2f) {
      sawOpposite = true;
      EXPECT_LT(l * r, 0) << "legs swing against each other";
      EXPECT_LT(l * Forward(m.leftArm), 0) << "an arm swings against its own side's leg";
    }
  }
  EXPECT_TRUE(sawOpposite) << "the legs swing visibly";
  EXPECT_EQ(m.root->transform()->localPosition(), Vector3(4, 0, -2));
  EXPECT_EQ(m.root->transform()->localRotation(), Quaternion::identity);
}

TEST_P(HumanoidTest, RunningSwingsWiderThanWalking) {
  Model m = BuildModel(GetParam());
  Animator* a = Animate(m);
  a->SetFloat("Speed", 1.0f);
  Step(20);
  // Each measurement starts after the blend has settled and runs long enough to catch a wide point
  // of the stride.
  const float walk = MaxSwing(m.leftLeg, 60);
  a->SetFloat("Speed", 6.0f);
  Step(20);
  const float run = MaxSwing(m.leftLeg, 40);
  EXPECT_GT(walk, 0.3f);
  EXPECT_GT(run, walk + 0.2f);
}

TEST_P(HumanoidTest, ShootRaisesTheArmsOverTheWalkAndReturns) {
  Model m = BuildModel(GetParam());
  Animator* a = Animate(m);
  a->SetFloat("Speed", 1.0f);
  Step(20);
  a->SetTrigger("Shoot");
  // Four frames in, the shot is still playing on its own layer and the arm is already up: 0.95
  // means within about 18 degrees of level. The base layer must be unaffected.
  Step(4);
  EXPECT_EQ(State(a, 1), "Shoot");
  EXPECT_GT(Forward(m.rightArm), 0.95f) << "the rifle arm points forward";
  EXPECT_EQ(State(a), "Walk") << "the legs keep walking";
  // Once the shot is over, its layer falls back to the empty state and the arm returns to the
  // walk. The bound of 0.8 leaves room for the walk's own arm swing.
  Step(40);
  EXPECT_EQ(State(a, 1), "Empty");
  EXPECT_LT(Forward(m.rightArm), 0.8f);
}

TEST_P(HumanoidTest, CrouchLowersAndDeathFellsTheBody) {
  Model m = BuildModel(GetParam());
  Animator* a = Animate(m);
  Step(5);
  // World height, because in the nested layout the head's local position need not change when the
  // torso sinks. It serves as the reference for the crouch and for getting up again.
  const float standing = m.head->position().y;
  a->SetBool("Crouch", true);
  Step(30);
  EXPECT_EQ(State(a), "Crouch");
  EXPECT_LT(m.head->position().y, standing - 0.3f);
  // Crouch is still set here, so this also shows that death wins over crouching. Both have to be
  // cleared before the body can return to idle.
  a->SetBool("Dead", true);
  Step(120);
  EXPECT_EQ(State(a), "Dead");
  EXPECT_LT(m.head->position().y, 0.5f) << "lying on the ground";
  a->SetBool("Dead", false);
  a->SetBool("Crouch", false);
  Step(30);
  EXPECT_EQ(State(a), "Idle");
  EXPECT_NEAR(m.head->position().y, standing, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HumanoidTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "Nested" : "Siblings";
                         });

class HumanoidOptionsTest : public AnimationTest {};

TEST_F(HumanoidOptionsTest, GameChoosesAnIntegerStateAndItsOwnNames) {
  Model m = BuildModel(false);
  HumanoidOptions o;
  o.stateParameter = "AnimState";
  o.shootParameter = "Attack";
  // An empty name leaves that parameter out of the controller. Speed goes as well, though its name
  // is not cleared here, because the integer state takes its place.
  o.crouchParameter = "";
  o.deadParameter = "";
  o.shootEvent = "Footstep";
  Animator* a = m.root->AddComponent<Animator>(HumanoidController(o));
  EventLog* log = m.root->AddComponent<EventLog>();
  EXPECT_FALSE(a->HasParameter("Speed"));
  EXPECT_FALSE(a->HasParameter("Crouch"));
  const char* states[] = {"Idle", "Walk", "Run", "Aim"};
  // Idle comes last because the controller starts there; asked for first, it would pass without
  // any transition having worked.
  for (int k : {1, 2, 3, 0}) {
    a->SetInteger("AnimState", k);
    Step(20);
    EXPECT_EQ(a->CurrentStateName(0), states[k]);
  }
  a->SetInteger("AnimState", 3);
  Step(20);
  EXPECT_GT(Forward(m.rightArm), 0.95f) << "aiming holds the rifle up";
  a->SetTrigger("Attack");
  Step(3);
  EXPECT_EQ(a->CurrentStateName(1), "Shoot");
  // The event has come within three frames of the trigger, and exactly once.
  EXPECT_EQ(log->Count("Footstep"), 1) << "the shot's event";
}

// On the soldier's own body (forearms bent forward, the rifle across the chest), aiming and
// firing bring both hands level with the shoulders in front, and the rifle comes up with the
// right hand; neither hand goes over the head.
TEST_F(HumanoidOptionsTest, TheSoldierShouldersItsRifleToAimAndFire) {
  // The cases cover the ways the arms can come up: from the aim state alone, from the shot over an
  // aim or a walk, and from the shot with the player body's default parameters while standing.
  struct Case {
    const char* what;
    bool byState;  // the soldier agent's controller, else the player body's
    int state;     // AnimState, or Speed when not by state
    bool fire;
  } cases[] = {{"aiming", true, 3, false},
               {"firing while aiming", true, 3, true},
               {"firing on the move", true, 1, true},
               {"firing, player body", false, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* body = SoldierBody();
    HumanoidOptions o;
    if (c.byState) {
      o.speedParameter.clear();
      o.stateParameter = "AnimState";
      o.shootParameter = "Attack";
    }
    Animator* a = body->AddComponent<Animator>(HumanoidController(o));
    Transform* rifle = body->transform()->Find("Rifle");
    Transform* arms[] = {body->transform()->Find("LeftArm"), body->transform()->Find("RightArm")};
    ASSERT_NE(rifle, nullptr);
    // Gives the world position of the marked hand, or of a point one unit down the arm if the
    // model has no marker. The loop below insists on the marker, so the fallback cannot hide a
    // missing one.
    auto hand = [](Transform* arm) {
      Transform* h = arm->Find(HumanoidParts::kHand);
      return h ? h->position() : arm->TransformPoint(Vector3::down);
    };
    // Taken before the first frame, while the body still has its built pose. In the rifle's own
    // space this point stays put as long as rifle and hand move together, however far the arm
    // swings.
    const Vector3 gripAtRest = rifle->InverseTransformPoint(hand(arms[1]));  // as built
    if (c.byState)
      a->SetInteger("AnimState", c.state);
    else
      a->SetFloat("Speed", static_cast<float>(c.state));
    Step(30);
    if (c.fire) {
      a->SetTrigger(c.byState ? "Attack" : "Shoot");
      Step(4);
      EXPECT_EQ(a->CurrentStateName(1), "Shoot");
    }
    const float headTop = body->transform()->Find("Head")->position().y + 0.2f;
    for (Transform* arm : arms) {
      SCOPED_TRACE(arm->gameObject()->name);
      ASSERT_NE(arm->Find(HumanoidParts::kHand), nullptr) << "the model marks its hands";
      const Vector3 h = hand(arm), shoulder = arm->position();
      // Measured from each arm's own shoulder in world space, so a pose that shifts the whole body
      // does not upset the limits.
      EXPECT_NEAR(h.y, shoulder.y, 0.12f) << "level with the shoulder";
      EXPECT_GT(h.z, shoulder.z + 0.25f) << "held out in front";
      EXPECT_LT(h.y, headTop);
    }
    EXPECT_LT(Vector3::Distance(rifle->InverseTransformPoint(hand(arms[1])), gripAtRest), 0.02f)
        << "the right hand keeps its grip: the rifle comes up with it";
    // The body is removed and a frame run, so that the next case starts without the last soldier
    // in the scene.
    Destroy(body);
    Step();
  }
}

// A model with nothing but a torso: the clips also drive a head, arms and legs that are not there,
// and these gaps must not stop the part that exists from being animated.
TEST_F(HumanoidOptionsTest, MissingPartsAreSkipped) {
  GameObject* root = GameObject::Create("Blob");
  Transform* torso = GameObject::Create("Torso", root->transform())->transform();
  Animator* a = root->AddComponent<Animator>(HumanoidController());
  a->SetFloat("Speed", 1);
  // Read before any frame has run, so it is the pose as built and not one the animator has already
  // changed.
  const Quaternion before = torso->localRotation();
  Step(40);
  EXPECT_FALSE(Quaternion::Approximately(torso->localRotation(), before, 0.5f))
      << "the torso still moves";
}

}  // namespace
}  // namespace kits
