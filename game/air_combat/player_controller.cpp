/*
 * Turns touch, tilt, mouse, keys or a controller into steering, yaw, throttle and weapon calls on
 * one FlightSystem. Each Update lets ChooseScheme pick the scheme, then runs DesktopController or
 * MobileController. Clearing Active stops both, which is how the pause and game-over screens take
 * the controls away. Start lays out the touch areas and applies the pilot bindings; OnDestroy
 * restores the earlier ones.
 */
#include "game/air_combat/player_controller.h"

#include "engine/core/application.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "game/air_combat/flight_view.h"
#include "game/air_combat/mouse_lock.h"
#include "game/air_combat/pilot_bindings.h"
#include "game/air_combat/scene_query.h"

namespace outpost::SkyraidKit {

using engine::Input;
using engine::Rect;
using engine::Vector2;

OUTPOST_REGISTER(PlayerController);
OUTPOST_REGISTER(BasicController);
OUTPOST_REGISTER(Plane_Player);
OUTPOST_REGISTER(Plane_AI);

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void PlayerController::Reflect(engine::Reflector<PlayerController>& r) {
  r.Field("flight", &PlayerController::flight)
      .Field("View", &PlayerController::View)
      .Field("Active", &PlayerController::Active)
      .Field("SimpleControl", &PlayerController::SimpleControl)
      .Field("Acceleration", &PlayerController::Acceleration)
      .Field("AccelerationSensitivity", &PlayerController::AccelerationSensitivity)
      .Field("ShowHowto", &PlayerController::ShowHowto);
  r.Computed("throttle", [](const PlayerController& p) {
    return engine::Value::Float(p.sliceTouch.slideVal.x);
  });
  r.Computed("desktopInput",
             [](const PlayerController& p) { return engine::Value::Bool(p.desktopInput()); });
}

void PlayerController::Awake() { SkyraidGame::playerController = this; }

void PlayerController::Start() {
  flight = GetComponent<FlightSystem>();
  View = FindFirst<FlightView>();
  const int w = engine::Screen::width(), h = engine::Screen::height();
  const auto half = static_cast<float>(w / 2);
  const auto fh = static_cast<float>(h);
  // On a 1280 by 720 screen: steering covers x 0 to 640 and y 0 to 620, weapon switching the 100
  // pixels above it, and firing the whole right half. The throttle strip, y 0 to 50, lies inside
  // the steering area.
  controllerTouch = TouchScreenVal(Rect(0, 0, half, fh - 100));
  fireTouch = TouchScreenVal(Rect(half, 0, half, fh));
  switchTouch = TouchScreenVal(Rect(0, fh - 100, half, 100));
  sliceTouch = TouchScreenVal(Rect(0, 0, half, 50));
  PilotBindings::Apply();
}

// Without this the stick sources would stay on the shared axes after the battle.
void PlayerController::OnDestroy() { PilotBindings::Restore(); }

void PlayerController::ChooseScheme() {
  // A finger on the screen or tilt steering means touch; a key means the desktop scheme.
  bool touched = Acceleration;
  // Only a touch that begins this frame counts; a finger already resting on the screen does not
  // take the scheme back.
  for (const engine::Touch& t : Input::touches())
    if (t.phase == engine::TouchPhase::Began) touched = true;
  // Touch wins over a key in the same frame, and tilt steering holds the touch scheme for as long
  // as it is on. With neither, the last scheme stays.
  if (touched) {
    // Released only on the change from desktop to touch, as DesktopController is what locks the
    // cursor.
    if (desktop_) MouseLock::SetMouseLocked(false);
    desktop_ = false;
  } else if (Input::anyKeyDown() || PilotBindings::StickMoved()) {
    desktop_ = true;  // keys, mouse buttons, controller buttons and sticks
  }
}

void PlayerController::Update() {
  if (!flight || !Active) return;
  ChooseScheme();
  if (desktop_)
    DesktopController();
  else
    MobileController();
}

void PlayerController::MobileController() {
  if (!flight) return;
  FlightSystem& f = *flight;
  const float dt = engine::Time::deltaTime();
  f.SimpleControl = SimpleControl;
  if (Acceleration) {
    // An accelerometer y of -0.3 (the phone held a little tilted back) is level.
    const engine::Vector3 a = Input::acceleration();
    // With the default sensitivity of 5, a reading of x 0.2 and y -0.5 gives (1, -0.5).
    const Vector2 axis = Vector2(a.x, (a.y + 0.3f) * 0.5f) * AccelerationSensitivity;
    f.FixedX = false;
    f.FixedY = false;
    f.FixedZ = true;
    f.AxisControl(axis);
    f.yaw += dt * axis.x * f.SpeedYaw;
  } else {
    f.FixedX = true;
    f.FixedY = false;
    f.FixedZ = true;
    Vector2 d = controllerTouch.OnDragDirection(true);
    // Caps the drag at length 1, so a diagonal steers no harder than a straight one: (3, 4)
    // becomes (0.6, 0.8). Shorter drags keep their finer control.
    if (d.sqrMagnitude() > 1) d = d.normalized();
    // Dragging right rolls right, dragging up pitches up.
    f.AxisControl(Vector2(d.x, -d.y) * AccelerationSensitivity * 0.7f);
    // A sideways drag also yaws: at full drag and sensitivity 5 the roll input is 3.5 and the yaw
    // rate 1.5 times SpeedYaw.
    f.yaw += d.x * AccelerationSensitivity * 0.3f * dt * f.SpeedYaw;
  }
  // The returned direction is dropped; the throttle comes from slideVal, read after this call.
  sliceTouch.OnDragDirection(true);
  f.SpeedUp(sliceTouch.slideVal.x);
  if (fireTouch.OnTouchPress() && f.WeaponControl) f.WeaponControl->LaunchWeapon();
  // A new press on the switch area changes weapon (holding it does not keep switching).
  const bool switchPress = switchTouch.OnTouchPress();
  if (switchPress && !switchPressed_ && f.WeaponControl) f.WeaponControl->SwitchWeapon();
  // Stored whether or not there was a switch, so the next frame can tell a new press from a held
  // one.
  switchPressed_ = switchPress;
}

void PlayerController::DesktopController() {
  if (!flight) return;
  FlightSystem& f = *flight;
  const float dt = engine::Time::deltaTime();
  f.SimpleControl = SimpleControl;
  // Repeated each frame, so the lock comes back by itself after the pause screen has released it.
  MouseLock::SetMouseLocked(true);
  const float mouseX = Input::GetAxis("Mouse X");
  f.AxisControl(Vector2(mouseX, Input::GetAxis("Mouse Y")));
  // In simple control the mouse turns the aircraft as well as feeding the axis input; the yaw keys
  // below add to this.
  if (SimpleControl) f.yaw += mouseX * dt * f.SpeedYaw;
  f.yaw += Input::GetAxis("Horizontal") * dt * f.SpeedYaw;
  f.SpeedUp(Input::GetAxis("Vertical"));
  if (f.WeaponControl) {
    // Fire1 acts in every frame it is held, Fire2 once for each press.
    if (Input::GetButton("Fire1")) f.WeaponControl->LaunchWeapon();
    if (Input::GetButtonDown("Fire2")) f.WeaponControl->SwitchWeapon();
  }
  const bool view =
      Input::GetKeyDown(engine::KeyCode::C) || Input::GetKeyDown(engine::KeyCode::PadY);
  if (view && View) View->SwitchCameras();
}

void PlayerController::OnGUI() {
  if (ShowHowto) Howto();
}

void PlayerController::Howto() {
  if (skin) engine::GUI::skin = skin;
  using engine::GUI;
  if (GUI::Button(Rect(20, 150, 200, 40), std::string("Gyroscope ") + TrueFalse(Acceleration)))
    Acceleration = !Acceleration;
  // The button call comes first because it also draws the button; testing View first would hide it
  // when there is no view.
  if (GUI::Button(Rect(20, 200, 200, 40), "Change View") && View) View->SwitchCameras();
  if (GUI::Button(Rect(20, 250, 200, 40), "Change Weapons") && flight && flight->WeaponControl)
    flight->WeaponControl->SwitchWeapon();
  if (GUI::Button(Rect(20, 300, 200, 40),
                  std::string("Simple Control ") + TrueFalse(SimpleControl)) &&
      flight)
    SimpleControl = !SimpleControl;
  GUI::Label(Rect(20, 350, 500, 40),
             "This how-to panel is for trying things out: remove it from PlayerController's "
             "GUI code when the game ships.");
}

void BasicController::Update() {
  using engine::KeyCode;
  using engine::Vector3;
  engine::Transform* t = transform();
  const struct {
    KeyCode key;
    Vector3 step;
  } moves[] = {{KeyCode::W, {0, 0, 1}},  {KeyCode::A, {1, 0, 0}}, {KeyCode::S, {0, 0, -1}},
               {KeyCode::D, {-1, 0, 0}}, {KeyCode::Q, {0, 1, 0}}, {KeyCode::E, {0, -1, 0}}};
  // Held keys add up, since each step reads the position again: W with Q moves (0, 1, 1), and W
  // with S cancels out. The steps are not scaled by time, so speed follows the frame rate.
  for (const auto& m : moves)
    if (Input::GetKey(m.key)) t->SetPosition(t->position() + m.step);
}

}  // namespace outpost::SkyraidKit
