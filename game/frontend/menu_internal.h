// Helpers the menu's implementation files share: showing and hiding referenced objects,
// showing notices afresh, the two list panels' scale switch, the live ad placement manager.
// Not part of the menu's interface.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/monetisation/ads_script.h"

namespace outpost::menu_detail {

inline void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// Shows a notice, or shows it again from the start when it is up already, so whatever hides
// it after a while (OnOff) counts from this show.
inline void ShowAgain(const engine::Ref<engine::GameObject>& o) {
  if (!o) return;
  if (o->activeSelf()) o->SetActive(false);
  o->SetActive(true);
}

// Puts text on a notice (its own text widget or its first child's) and shows it again.
inline void ShowNotice(const engine::Ref<engine::GameObject>& o, const std::string& text) {
  if (!o) return;
  engine::Text* t = o->GetComponent<engine::Text>();
  if (!t) t = o->GetComponentInChildren<engine::Text>(true);
  if (t) t->text = text;
  ShowAgain(o);
}

// The list panels stay active and are shown by scale, so their cells keep their state.
inline void ShowByScale(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->transform()->SetLocalScale(on ? engine::Vector3::one : engine::Vector3::zero);
}

inline void SetSprite(const engine::Ref<engine::GameObject>& o,
                      const std::shared_ptr<engine::Sprite>& s) {
  if (!o) return;
  if (auto* img = o->GetComponent<engine::Image>()) img->sprite = s;
}

// The ad placement manager of this run, or null (a scene started on its own has none).
template <class Held>
AdsScript* RawAds(const Held& held) {
  if constexpr (std::is_pointer_v<Held>)
    return held;
  else
    return held.get();
}
inline AdsScript* Ads() { return RawAds(AdsScript::instance); }

template <class T>
T* Element(std::vector<engine::Ref<T>>& v, int index) {
  if (index < 0 || index >= static_cast<int>(v.size())) return nullptr;
  return v[static_cast<size_t>(index)].get();
}

}  // namespace outpost::menu_detail
