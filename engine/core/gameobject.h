// GameObject: a scene object with a name, tag, layer, active flag, a transform, children and
// owned components. Children and components are owned by their object; roots by their scene.
// Changes that remove things (Destroy) wait for the end of the frame. Leans on component.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // Creates an object in the scene being built (or the active scene), or under parent.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Same, with a transform of a derived class (a RectTransform for UI).
  template <class TransformT>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  // Scenery that never moves once its scene has loaded: drawn merged with the other static
  // scenery of the scene (moving it later leaves its picture where it was).
  bool isStatic = false;

  GameObject* AsGameObject() override { return this; }

  Transform* transform() const { return transform_; }
  Scene* scene() const;
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  // By class name, bases included (scenario runner, tools).
  Component* GetComponentByName(std::string_view className) const;

  // Calls operation op on every component that has it; silent when none has.
  void SendMessage(std::string_view op, const OpArg& arg = {});
  // "/Root/Child/Leaf" from the scene root.
  std::string Path() const;

  // [SECTION] Scene-wide queries over loaded scenes (active objects only, as players see them)
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  friend GameObject* InstantiateMapped(const GameObject*, Transform*, RefRemap&);
  GameObject() = default;
  static GameObject* CreateInternal(std::string name, Transform* parent,
                                    std::unique_ptr<Transform> transform);
  static std::unique_ptr<GameObject> CopyTree(const GameObject& src, RefRemap& map);
  void Attach(std::unique_ptr<Component> c);
  void SetTransform(std::unique_ptr<Transform> t);
  void UpdateActiveInHierarchy(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Transform* transform_ = nullptr;  // components_[0]
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

// [SECTION] Engine object operations (free functions, as game code calls them)
void Destroy(Object* o, float delay = 0);
inline void Destroy(GameObject* o, float delay = 0) { Destroy(static_cast<Object*>(o), delay); }
void DontDestroyOnLoad(GameObject* o);
// Deep copy of an object, its children and components; references inside the copied tree point
// into the copy, references to anything outside stay as they are.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* component, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr);

// [SECTION] Template definitions
template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending()) return t;
  return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending()) out.push_back(t);
  return out;
}
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending()) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (const auto& ch : children_) {
    ch->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

template <class TransformT>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
  return CreateInternal(std::move(name), parent, std::make_unique<TransformT>());
}

// The copy made by Instantiate, with the map from originals to copies.
GameObject* InstantiateMapped(const GameObject* original, Transform* parent, RefRemap& map);
template <class T>
T* Instantiate(const T* component, const Vector3& position, const Quaternion& rotation,
               Transform* parent) {
  if (!component) return nullptr;
  RefRemap map;
  GameObject* copy = InstantiateMapped(component->gameObject(), parent, map);
  if (!copy) return nullptr;
  copy->transform()->SetPositionAndRotation(position, rotation);
  auto it = map.find(component->lifeline().get());
  return it == map.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace engine
