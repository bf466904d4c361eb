// The widget side of scenario commands: pressing buttons, setting sliders and toggles, reading
// texts and colours, dragging. Kept apart so the runner itself stays free of widget details.
#pragma once

#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/vector2.h"

namespace engine {

class GameObject;

namespace scenario_ui {

// Presses the button (or toggle) on the object; false with the reason when it cannot.
bool Press(GameObject* g, std::string& why);
// Sets a slider's value or a toggle's state and fires value-changed.
bool SetValue(GameObject* g, double number, bool isBool, bool flag, std::string& why);
// The text on the object or its first descendant that has one.
std::optional<std::string> TextOf(GameObject* g);
// The text or image colour there.
std::optional<Color> ColorOf(GameObject* g);
// Drag gesture on the object: begin at its centre, then moves, then end.
bool BeginDrag(GameObject* g, std::string& why);
void DragBy(Vector2 delta);
void EndDrag();

}  // namespace scenario_ui
}  // namespace engine
