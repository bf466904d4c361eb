/*
 * Looks up a scene's root objects by name; the first match in list order wins.
 */
#include "engine/core/scene.h"

#include "engine/core/gameobject.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (r->name == name) return r.get();
  return nullptr;
}

}  // namespace engine
