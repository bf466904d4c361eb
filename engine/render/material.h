// Material: how a surface looks: a base colour (multiplied with vertex colours and the
// texture), an optional texture with tiling and offset, an optional emission colour that
// glows regardless of light, and whether it is lit and whether it blends. Renderers share
// materials through shared_ptr; a copy is an independent material.
// Leans on Color and Texture.
#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/texture.h"
#include "engine/core/vector2.h"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(Color c, std::string materialName = {})
      : name(std::move(materialName)), color(c) {}

  static std::shared_ptr<Material> Create(Color c, std::string name = {});
  // An independent copy (what a renderer makes when its own materials are asked for).
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  std::string name;
  Color color = Color::white;
  std::shared_ptr<Texture> mainTexture;
  Vector2 mainTextureScale{1, 1};  // uv repeats
  Vector2 mainTextureOffset{0, 0};
  bool emission = false;  // adds emissionColor when set
  Color emissionColor = Color::black;
  bool lit = true;           // false: colour as is, no light, still fogged
  bool transparent = false;  // blended by color.a, drawn after opaque surfaces
  float smoothness = 0.2f;   // 0 matte to 1 glossy highlights
};

}  // namespace engine
