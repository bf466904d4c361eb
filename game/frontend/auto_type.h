// AutoType: types a mission briefing into the text widget on its object, one letter at a time,
// with a click per letter. The campaign panels of the menu call TextChange with the chosen
// level; the game mode ("mode") picks the desert (message) or snow (message1) briefings. A tap
// (Finish) shows the whole briefing at once.
// Leans on engine/ui's Text, engine/audio's AudioSource and the progress keys.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace outpost {

class AutoType : public engine::Component {
  OUTPOST_COMPONENT(AutoType, engine::Component)

 public:
  float letterPause = 0.2f;
  std::shared_ptr<engine::AudioClip> sound;
  std::vector<std::string> message;   // mode 0 briefings by level
  std::vector<std::string> message1;  // mode 1 briefings by level
  int a = 0;
  static engine::Ref<AutoType> ins;  // the typer that started last

  void Start() override;
  // Starts typing briefing x of the current mode; other modes leave the widget alone.
  void TextChange(int x);
  engine::Coroutine TypeText();
  engine::Coroutine TypeText1();
  // A tap on the briefing: the typing stops and the whole description shows at once.
  void Finish();

  static void Reflect(engine::Reflector<AutoType>& r);

 private:
  engine::Coroutine Type(const std::vector<std::string>& texts);
};

// The characters of a UTF-8 text, each as its own string, so a typed prefix is always valid.
std::vector<std::string> SplitCharacters(const std::string& text);

}  // namespace outpost
