// Aircraft bodies: a swept-wing jet or a straight-wing propeller fighter built from primitive
// parts, nose along +z; meshes are made once and shared. Leans on engine/render
// (model_parts.h, materials).
#pragma once

#include "engine/core/color.h"
#include "engine/core/gameobject.h"

namespace kits {

enum class AircraftKind { Jet, Propeller };

struct AircraftStyle {
  AircraftKind kind = AircraftKind::Jet;
  engine::Color body{0.55f, 0.58f, 0.62f, 1};
  engine::Color accent{0.75f, 0.12f, 0.10f, 1};  // fin, stripes, wing tips
  engine::Color canopy{0.12f, 0.18f, 0.26f, 1};
};

// Root "Aircraft" at the centre of the airframe, nose along +z; parts "Airframe",
// "Propeller" (propeller kind, spins about z) and an empty "Cockpit" where a cockpit view
// goes. Airframe slots: [body, accent, canopy, dark, glow]. Made in the scene being built (or
// the active one).
engine::GameObject* AircraftBody(const AircraftStyle& style = {});

}  // namespace kits
