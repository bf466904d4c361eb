// EntryName: keeps a level list cell's object named after the level it shows ("Entry8"), so a
// scenario, a log line or a look at the scene finds a level by its number however the pool
// recycles its cells. Scene bookkeeping only. Leans on the UI kit's scroll list cell.
#pragma once

#include "engine/core/component.h"

namespace outpost {

class EntryName : public engine::Component {
  OUTPOST_COMPONENT(EntryName, engine::Component)

 public:
  void LateUpdate() override;

 private:
  int named_ = -2;
};

}  // namespace outpost
