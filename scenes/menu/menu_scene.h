// The main-menu scene "Menu": every page of the front end on one canvas, wired to the Menu
// controller. Leans on game/frontend and the menu's style, art, sounds and content.
#pragma once

namespace outpost {

void BuildMenuScene();

}  // namespace outpost
