// SkyFollow: keeps a far backdrop (stars, a planet) centred on the camera in use, so it never
// comes nearer however far one flies. Leans on engine/render's Camera.
#pragma once

#include "engine/core/component.h"

namespace outpost::air {

class SkyFollow : public engine::Component {
  OUTPOST_COMPONENT(SkyFollow, engine::Component)

 public:
  SkyFollow() = default;
  SkyFollow(const SkyFollow&) = default;
  void LateUpdate() override;
};

}  // namespace outpost::air
