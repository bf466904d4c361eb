// Component: a behaviour attached to a scene object. The engine calls its lifecycle in the usual
// order (Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnGUI, OnDisable, OnDestroy).
// Each class declares itself with OUTPOST_COMPONENT(Class, Base) and may register operations and
// fields in a static Reflect(Reflector<Class>&). Leans on type_info.h and coroutine.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace engine {

class GameObject;
class Transform;
class Collider;    // engine/physics
struct Collision;  // engine/physics

class Component : public Object {
 public:
  using OutpostSelf = Component;
  Component() = default;
  Component(const Component& other);  // copies settings, never identity or owner
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }
  Component* AsComponent() override { return this; }
  // Template copies: each class copies its own fields (null when the class cannot be copied).
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // References a class keeps outside its registered fields; called after a template copy.
  virtual void RemapReferences(const RefRemap&) {}

  // [SECTION] Lifecycle, called by the engine
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics callbacks (delivered by the physics system).
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  // The window gained or lost the input focus; it was minimised (true) or restored (false).
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // [SECTION] Object access
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // [SECTION] Operations and fields by name
  bool HasOp(std::string_view op) const { return GetType().FindOp(op) != nullptr; }
  // Calls a registered operation; false when this class has none of that name.
  bool Call(std::string_view op, const OpArg& arg = {});
  // Reads a registered field; None when unknown.
  Value GetField(std::string_view field) const;

  // [SECTION] Timed routines
  // Runs the routine at once up to its first wait, then resumes it once per frame as it asks.
  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(const CoroutineHandle& h);
  void StopAllCoroutines();
  void Invoke(std::function<void()> fn, float seconds);
  void InvokeRepeating(std::function<void()> fn, float seconds, float repeatRate);
  void CancelInvoke();
  bool IsInvoking() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool startQueued_ = false;
};

// Classes that declare themselves with OUTPOST_COMPONENT (not merely inherit it).
template <class T>
concept RegisteredComponent = std::is_base_of_v<Component, T> && requires {
  typename T::OutpostSelf;
} && std::is_same_v<typename T::OutpostSelf, std::remove_const_t<T>>;

// c as a T, or null. Component classes are told apart by the type registry (an id lookup);
// other interfaces a component may implement (event handlers) by dynamic_cast.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (RegisteredComponent<T>)
    return c && c->GetType().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

template <class T>
std::unique_ptr<Component> CloneComponent(const T& self) {
  if constexpr (std::is_copy_constructible_v<T>)
    return std::make_unique<T>(self);
  else
    return nullptr;
}

template <class T, class Base>
const TypeInfo& TypeInfo::Create(const char* name) {
  const TypeInfo* base = nullptr;
  if constexpr (!std::is_same_v<T, Base>) base = &Base::StaticType();
  TypeInfo& t = Register(name, base);
  t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  t.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  t.hasOnGUI = !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
  if constexpr (requires(Reflector<T> & r) { T::Reflect(r); }) {
    Reflector<T> r(t);
    T::Reflect(r);
  }
  return t;
}

}  // namespace engine

// Declares a component class: its type description and template copy. Put it first in the class.
#define OUTPOST_COMPONENT(Cls, BaseCls) OUTPOST_COMPONENT_NAMED(Cls, BaseCls, #Cls)
// The same for a class whose registered name carries its namespace ("SkyraidKit::GameUI");
// scenario targets still reach it by the short name when that is unambiguous.
#define OUTPOST_COMPONENT_NAMED(Cls, BaseCls, Name)                                      \
 public:                                                                                 \
  using Super = BaseCls;                                                                 \
  using OutpostSelf = Cls;                                                               \
  static const ::engine::TypeInfo& StaticType() {                                        \
    static const ::engine::TypeInfo& t = ::engine::TypeInfo::Create<Cls, BaseCls>(Name); \
    return t;                                                                            \
  }                                                                                      \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); }            \
  std::unique_ptr<::engine::Component> Clone() const override {                          \
    return ::engine::CloneComponent<Cls>(*this);                                         \
  }

// Registers a class by name at start-up (so static fields resolve before any instance exists).
#define OUTPOST_REGISTER(Cls) \
  [[maybe_unused]] static const bool outpostRegistered_##Cls = (Cls::StaticType(), true)
