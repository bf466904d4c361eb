// The control settings and the input's side of the mission contract: settings kept and read
// back, keys swapped, a damaged store falling back, bindings by name for keys, controller and
// mouse (which looks only in the keyboard scheme); the stick letting go of the toggle button.
#include <cmath>

#include "engine/input/input.h"
#include "fps_fixture.h"
#include "kits/fps/control_settings.h"

namespace kits::fps::test {
namespace {

using engine::Input;
using engine::InputFeed;
using engine::KeyCode;
using engine::Prefs;
using Controls = FpsWorld;

TEST_F(Controls, SettingsAreKeptAndReadBackWithSwappedKeys) {
  ControlSettings s = ControlSettings::Defaults();
  EXPECT_EQ(s.KeyOf("Sprint"), KeyCode::LeftShift);
  s.scheme = ControlSettings::Scheme::KeyboardMouse;
  s.lookSensitivity = 1.7f;
  s.invertY = true;
  s.padSensitivity = 0.6f;
  s.cameraShake = 0.25f;
  s.SetKey("Sprint", KeyCode::C);  // crouch's key: crouch takes shift
  EXPECT_EQ(s.KeyOf("Crouch"), KeyCode::LeftShift);
  s.SetKey("Jump", KeyCode::PadA);  // controller buttons are not the player's to move
  EXPECT_EQ(s.KeyOf("Jump"), KeyCode::Space);
  s.Save();
  const ControlSettings back = ControlSettings::Load();
  EXPECT_EQ(back.scheme, ControlSettings::Scheme::KeyboardMouse);
  EXPECT_FLOAT_EQ(back.lookSensitivity, 1.7f);
  EXPECT_TRUE(back.invertY);
  EXPECT_FLOAT_EQ(back.padSensitivity, 0.6f);
  EXPECT_FLOAT_EQ(back.cameraShake, 0.25f);
  EXPECT_EQ(back.keys, s.keys);
}

TEST_F(Controls, ADamagedStoreFallsBackToTheDefaults) {
  ControlSettings::Defaults().Save();
  Prefs::SetFloat("look_sensitivity", std::nanf(""));
  Prefs::SetFloat("pad_sensitivity", 40);
  Prefs::SetFloat("camera_shake", -3);
  Prefs::SetInt("key_Reload", 9999);
  ControlSettings s = ControlSettings::Load();
  EXPECT_FLOAT_EQ(s.lookSensitivity, 1);
  EXPECT_FLOAT_EQ(s.padSensitivity, 1);
  EXPECT_FLOAT_EQ(s.cameraShake, 1);
  EXPECT_EQ(s.KeyOf("Reload"), KeyCode::R);
  Prefs::SetInt("key_Use", static_cast<int>(KeyCode::G));  // the grenade's key too
  s = ControlSettings::Load();
  EXPECT_EQ(s.keys, ControlSettings::Defaults().keys);
}

TEST_F(Controls, AppliedBindingsDriveTheNamesFromKeysControllerAndMouse) {
  ControlSettings s = ControlSettings::Defaults();
  s.SetKey("Lean Left", KeyCode::Alpha1);
  s.Apply();
  InputFeed::Key(KeyCode::Alpha1, true);
  InputFeed::Key(KeyCode::PadRightShoulder, true);
  InputFeed::Key(KeyCode::Escape, true);
  Step();
  EXPECT_TRUE(Input::GetButton("Lean Left"));
  EXPECT_TRUE(Input::GetButton("Grenade"));
  EXPECT_TRUE(Input::GetButton("Pause")) << "escape pauses too";
  InputFeed::MouseMove({100, 100});
  Step();
  InputFeed::MouseMove({150, 100});
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0) << "the touch scheme's mouse is a finger";
  s.scheme = ControlSettings::Scheme::KeyboardMouse;
  s.lookSensitivity = 2;
  s.Apply();
  InputFeed::MouseMove({170, 100});
  InputFeed::GamepadAxis(engine::GamepadAxis::RightX, 1);
  Step();
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 20 * 0.1f * 2 + 110.0f / 60, 1e-3f);
}

TEST_F(Controls, HoldingTheStickLetsGoOfTheMissionsToggleButton) {
  Build();
  auto* stick = engine::GameObject::Create("Stick")->AddComponent<TouchJoystick>();
  auto* toggle = engine::GameObject::Create("Toggle")->AddComponent<TouchButton>();
  toggle->toggleMode = true;
  toggle->toggled = true;
  mission->stick = stick;
  mission->toggle = toggle;
  Step();
  EXPECT_TRUE(toggle->toggled) << "the stick is not held";
  stick->pressed = true;
  Step();
  EXPECT_FALSE(toggle->toggled);
}

}  // namespace
}  // namespace kits::fps::test
