// MissionPlaceholder: what the mission scene shows until the mission itself is built: which
// mode and level were chosen, and a way home to the menu. Leans on the progress keys, the ad
// placement manager and the scene manager.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace outpost {

class MissionPlaceholder : public engine::Component {
  OUTPOST_COMPONENT(MissionPlaceholder, engine::Component)

 public:
  engine::Ref<engine::Text> mission;  // "SOLO MISSIONS - LEVEL 3"

  void Start() override;
  void Home();
  static void Reflect(engine::Reflector<MissionPlaceholder>& r);
};

// The line the placeholder shows for a mode and its level counter.
std::string MissionLine(int mode, int level);

}  // namespace outpost
