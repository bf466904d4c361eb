// The GUI pass seen from UiSystem: what pointers did this frame (in GUI pixels) and the depth
// ordering of the pass's commands. Internal to engine/ui.
#pragma once

namespace engine::gui_detail {

// Resets GUI state and reads this frame's presses and releases from Input.
void BeginPass();
// Orders the immediate list by GUI::depth (higher depth first, so lower is on top).
void EndPass();

}  // namespace engine::gui_detail
