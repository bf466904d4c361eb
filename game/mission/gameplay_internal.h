// Small helpers the controller's files share: the ad placement manager when there is one, and
// switching a scene object that may be absent.
#pragma once

#include "game/mission/gameplay.h"
#include "game/monetisation/ads_script.h"

namespace outpost::mission_detail {

inline AdsScript* Ads() { return AdsScript::instance.get(); }

inline void SetActive(const Gameplay::Object& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace outpost::mission_detail
