// FindFirst<T>: the first component of a class on an active object of the loaded scenes, in
// hierarchy order, as battle components look each other up when they start. Leans on
// engine/core.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace outpost::SkyraidKit {

template <class T>
T* FindFirst() {
  engine::World* w = engine::World::Current();
  if (!w) return nullptr;
  for (engine::Scene* s : w->loadedScenes())
    for (const auto& root : s->roots())
      if (!root->destroyPending())
        if (T* found = root->GetComponentInChildren<T>()) return found;
  return nullptr;
}

}  // namespace outpost::SkyraidKit
