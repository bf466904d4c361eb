// Ref<T>: a non-owning reference to a scene object or component that reads as absent once its
// target has been destroyed. Game code holds Refs, never raw owning pointers.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : life_(target ? target->lifeline() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    Object* o = life_ ? life_->target : nullptr;
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  // Identity of the referenced object even after it died (template copies remap by it).
  const Lifeline* lifeline() const { return life_.get(); }
  void Reset() { life_.reset(); }

 private:
  std::shared_ptr<Lifeline> life_;
};

// Cast helper: a Ref to a component of a more derived class, absent when it is not one.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace engine
