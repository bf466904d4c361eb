// The two kinds of material the air battles' models are painted with: lit paint of some
// smoothness, and unlit glow (lamps, flames, rounds), solid or see-through. Each call makes a
// new material, so a model can fade its own. And the edge colour of flames. Leans on
// engine/render's material.h.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/render/material.h"

namespace outpost::air {

inline std::shared_ptr<engine::Material> Paint(engine::Color c, float smooth = 0.1f,
                                               const char* name = "Paint") {
  auto m = engine::Material::Create(c, name);
  m->smoothness = smooth;
  return m;
}

inline std::shared_ptr<engine::Material> Glow(engine::Color c, float alpha = 1,
                                              const char* name = "Glow") {
  auto m = engine::Material::Create({c.r, c.g, c.b, alpha}, name);
  m->lit = false;
  m->emission = true;
  m->emissionColor = c;
  m->transparent = alpha < 1;
  return m;
}

// The outer licks of a flame of the given fire: warm fire reddens at its edges, cold (blue
// plasma) fire keeps its colour.
inline engine::Color FlameEdge(engine::Color fire) {
  return fire.r >= fire.b ? engine::Color{fire.r, fire.g * 0.6f, fire.b * 0.5f, 1} : fire;
}

}  // namespace outpost::air
