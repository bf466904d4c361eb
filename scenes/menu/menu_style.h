// The menu's look in one place: styled buttons (a face sprite, a bold caption), pictures,
// headers, coin badges, dim overlays and dialog boxes on the 1920x1080 reference canvas, and
// the click every button makes. Leans on scenes/common/ui_builder.h and the menu art.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "scenes/common/ui_builder.h"
#include "scenes/menu/art/menu_art.h"

namespace outpost::style {

using art::SpritePtr;
using ui::Place;

inline constexpr engine::Color kText = art::kSandLight;

// A button with a face sprite and a bold centred caption child named "Text".
engine::Button* Button(engine::GameObject* parent, const std::string& name, const Place& p,
                       const std::string& caption, const SpritePtr& face, int fontSize,
                       engine::Color textColor = kText);
// Binds the button to an operation of target, as the scene does.
engine::Button* Bind(engine::Button* b, engine::Component* target, const std::string& op);
engine::Button* Bind(engine::Button* b, engine::Component* target, const std::string& op, int arg);
// A picture that does not take clicks.
engine::Image* Picture(engine::GameObject* parent, const std::string& name, const Place& p,
                       const SpritePtr& sprite, engine::Color tint = engine::Color::white);
engine::Text* Caption(engine::GameObject* parent, const std::string& name, const Place& p,
                      const std::string& text, int fontSize, engine::Color color = kText,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                      bool bold = true);
// A page's title along the top, under the coin bar.
engine::Text* Header(engine::GameObject* page, const std::string& title);
// A coin icon with the balance beside it; returns the balance label.
engine::Text* CoinBadge(engine::GameObject* parent, const std::string& name, const Place& p);
// A full-screen page (stretched, optionally hidden).
engine::GameObject* Page(engine::GameObject* parent, const std::string& name, bool active);
// A full-screen dimmer that swallows clicks, with a dialog box in the middle; returns the box.
engine::GameObject* Dialog(engine::GameObject* overlay, engine::Vector2 size);
// The back button at the bottom left of a page.
engine::Button* BackButton(engine::GameObject* page, engine::Component* target,
                           const std::string& op);
// PLAY with the level it is about to play under it ("LEVEL 3", the choice of `mode`).
engine::Button* PlayButton(engine::GameObject* page, const Place& p, engine::Component* target,
                           const std::string& op, int mode);
// A notice in the middle of a page that hides itself `seconds` after each show; hidden at
// first. Its text is the child "Text".
engine::GameObject* Notice(engine::GameObject* page, const std::string& name,
                           const std::string& text, int fontSize = 54, float seconds = 2.0f);
// A horizontal slider with a rounded track, an orange fill and a round knob.
engine::Slider* Slider(engine::GameObject* parent, const std::string& name, const Place& p,
                       float value);
// Every button under root plays the click on source.
void AddClicks(engine::GameObject* root, engine::AudioSource* source);

}  // namespace outpost::style
