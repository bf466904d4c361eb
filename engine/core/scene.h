// Scene: a named set of root objects. The world holds the loaded scenes: the active one and the
// scene of objects kept alive across loads. Leans on gameobject.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/type_info.h"

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Root by name, inactive ones included.
  GameObject* FindRoot(std::string_view name) const;
  double loadTime = 0;  // scaled time when the scene became active

 private:
  friend class GameObject;
  friend class Transform;
  friend class World;
  friend GameObject* InstantiateMapped(const GameObject*, class Transform*, RefRemap&);
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
