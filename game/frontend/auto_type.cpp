/*
 * Reveals a text step by step through a coroutine that appends to the Text on the same object.
 * TextChange records the index in a and restarts the coroutine; Finish stops it and writes the
 * whole entry. Both read the stored mode afresh to choose between the two lists.
 */
#include "game/frontend/auto_type.h"

#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/progress/progress_keys.h"

namespace outpost {

OUTPOST_REGISTER(AutoType);

engine::Ref<AutoType> AutoType::ins;

void AutoType::Reflect(engine::Reflector<AutoType>& r) {
  r.Field("letterPause", &AutoType::letterPause)
      .Field("sound", &AutoType::sound)
      .Field("message", &AutoType::message)
      .Field("message1", &AutoType::message1)
      .Field("a", &AutoType::a)
      .Static("ins", &AutoType::ins);
  r.Op("TextChange", &AutoType::TextChange).Op("Finish", &AutoType::Finish);
}

void AutoType::Start() { ins = this; }

void AutoType::TextChange(int x) {
  const int mode = engine::Prefs::GetInt(progress::kMode);
  if (mode != 0 && mode != 1) return;
  a = x;
  // The earlier run must stop first, or two coroutines would append to the same text in turn.
  StopAllCoroutines();
  if (auto* t = GetComponent<engine::Text>()) t->text.clear();
  StartCoroutine(mode == 0 ? TypeText() : TypeText1());
}

void AutoType::Finish() {
  const int mode = engine::Prefs::GetInt(progress::kMode);
  if (mode != 0 && mode != 1) return;
  const std::vector<std::string>& texts = mode == 0 ? message : message1;
  // An index outside the list returns before the stop, so the text stays as it is.
  if (a < 0 || a >= static_cast<int>(texts.size())) return;
  StopAllCoroutines();
  if (auto* t = GetComponent<engine::Text>()) t->text = texts[static_cast<size_t>(a)];
}

engine::Coroutine AutoType::TypeText() { return Type(message); }
engine::Coroutine AutoType::TypeText1() { return Type(message1); }

// texts refers to one of this object's own lists and is read only before the first wait; the loop
// works on the copy.
engine::Coroutine AutoType::Type(const std::vector<std::string>& texts) {
  if (a < 0 || a >= static_cast<int>(texts.size())) co_return;
  // A copy: the scene may swap the briefings while a sequence runs.
  const std::vector<std::string> letters = SplitCharacters(texts[static_cast<size_t>(a)]);
  for (const std::string& letter : letters) {
    if (auto* t = GetComponent<engine::Text>()) t->text += letter;
    if (sound) {
      if (auto* src = GetComponent<engine::AudioSource>()) src->PlayOneShot(sound);
    }
    // Each letter costs a frame and then the pause, so ten letters at 0.2 take at least about two
    // seconds.
    co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{letterPause};
  }
}

std::vector<std::string> SplitCharacters(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t len = 1;
    // The lead byte gives the length: C3 A9 starts with 0xC3, so both bytes come out as one
    // string. Bytes below 0xC0, stray continuation bytes included, are taken singly, so the loop
    // moves on for any input.
    if (lead >= 0xF0)
      len = 4;
    else if (lead >= 0xE0)
      len = 3;
    else if (lead >= 0xC0)
      len = 2;
    // A broken sequence at the end is kept as it stands rather than cut.
    if (i + len > text.size()) len = text.size() - i;
    out.push_back(text.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace outpost
