/*
 * Creates shared materials, moving the given name into the new object.
 */
#include "engine/render/material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(Color c, std::string name) {
  return std::make_shared<Material>(c, std::move(name));
}

}  // namespace engine
