// ObjectPool: copies of templates that are used again instead of being destroyed and made anew
// (projectiles, hit sparks). Spawn hands out an inactive copy of the template when one is free,
// else a new one; Release puts a pooled copy back (deactivated) and destroys anything else.
// Copies belong to the scene that is loaded, so a scene load empties the pool with it.
// Leans on engine/core.
#pragma once

#include "engine/core/gameobject.h"

namespace kits {

class ObjectPool {
 public:
  // An active copy of original at position and rotation; null without an original.
  static engine::GameObject* Spawn(const engine::GameObject* original,
                                   const engine::Vector3& position,
                                   const engine::Quaternion& rotation);
  // Back to the pool when it came from one (it goes inactive at once), destroyed otherwise.
  static void Release(engine::GameObject* go);
  static bool IsPooled(const engine::GameObject* go);
  // Copies of original waiting in the pool (tests, benchmarks).
  static int FreeCount(const engine::GameObject* original);
};

}  // namespace kits
