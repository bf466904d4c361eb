// InputFeed: how devices and scripts report input. Events queue up and InputSystem applies
// them at the start of the next frame, so a frame sees one consistent state. Every call is
// reported to InputJournal (recording a run).
#pragma once

#include <string>

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

class InputFeed {
 public:
  static void Key(KeyCode k, bool down);
  static void MouseMove(Vector2 screenPos);
  static void MouseButton(int button, bool down);
  static void MouseWheel(Vector2 delta);
  // Pointer motion in pixels (y up) while the cursor is locked and its position stands still.
  static void MouseMotion(Vector2 delta);
  // A finger: Began, Moved, Ended or Canceled at a screen position.
  static void TouchEvent(int fingerId, TouchPhase phase, Vector2 screenPos);
  static void Acceleration(Vector3 g);
  // A game controller came or went (its buttons are keys: Key(KeyCode::PadA, down)).
  static void GamepadConnected(bool connected, const std::string& name = {});
  // A stick (-1..1, +y up) or trigger (0..1); the triggers also press PadLeftTrigger and
  // PadRightTrigger past half way and release them below 0.4.
  static void GamepadAxis(engine::GamepadAxis axis, float value);
  // Lets go of every key, mouse button and controller axis held (the window lost focus).
  static void ReleaseAll();
  // Overrides a named axis or button until cleared (scripts, virtual controls).
  static void SetAxis(const std::string& name, float value);
  static void ClearAxis(const std::string& name);
  static void SetButton(const std::string& name, bool down);
  // The window lost or got back the focus, or was minimised or restored: components hear of it
  // at once (OnApplicationFocus, OnApplicationPause). Losing the focus first frees the cursor
  // and lets go of everything held, as a window that no longer hears its keys must.
  static void ApplicationFocus(bool hasFocus);
  static void ApplicationPause(bool paused);
  // The window host's mouse acts as finger 0 (on by default).
  static void SetMouseActsAsTouch(bool on);
  static bool mouseActsAsTouch();
  // Forget everything (a new run).
  static void Reset();
};

// Applies the queued events once per frame (WorldSystem::BeginFrame).
class InputSystem : public WorldSystem {
 public:
  void BeginFrame() override;
};

}  // namespace engine
