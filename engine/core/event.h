// Event<Args...>: what a button click, a slider or toggle change or an animation event fires.
// Listeners are C++ callables or persistent calls bound by operation name to a component
// (with a fixed argument, or the event's own value when the operation takes one).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {

struct PersistentCall {
  Ref<Component> target;
  std::string op;
  OpArg arg;             // used when dynamic is false
  bool dynamic = false;  // pass the event's value instead
};

template <class... Args>
class Event {
 public:
  void AddListener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Binds operation op of target, as a scene does.
  void AddCall(Component* target, std::string op, OpArg arg = {}) {
    calls_.push_back({Ref<Component>(target), std::move(op), arg, false});
  }
  void AddDynamicCall(Component* target, std::string op) {
    calls_.push_back({Ref<Component>(target), std::move(op), {}, true});
  }
  const std::vector<PersistentCall>& calls() const { return calls_; }
  size_t listenerCount() const { return listeners_.size() + calls_.size(); }

  void Invoke(Args... args) {
    // Copies: a listener may rebind the event while it runs.
    auto calls = calls_;
    for (auto& c : calls) {
      Component* t = c.target.get();
      if (!t) continue;  // the target is gone: the call does nothing
      OpArg a = c.arg;
      if constexpr (sizeof...(Args) == 1) {
        if (c.dynamic) a = ToOpArg(args...);
      }
      if (!t->Call(c.op, a))
        Log::Warning("no operation '" + c.op + "' on " + t->GetType().name + " of '" + t->name() +
                     "'");
    }
    auto listeners = listeners_;
    for (auto& fn : listeners) fn(args...);
  }

  // Template copies point persistent calls into the copy.
  void Remap(const RefRemap& map) {
    for (auto& c : calls_) RemapRefs(c.target, map);
  }

 private:
  template <class A>
  static OpArg ToOpArg(A a) {
    if constexpr (std::is_same_v<A, bool>)
      return OpArg(a);
    else if constexpr (std::is_integral_v<A>)
      return OpArg(static_cast<int>(a));
    else if constexpr (std::is_floating_point_v<A>)
      return OpArg(static_cast<float>(a));
    else
      return OpArg{};
  }
  std::vector<PersistentCall> calls_;
  std::vector<std::function<void(Args...)>> listeners_;
};

template <class... Args>
void RemapRefs(Event<Args...>& e, const RefRemap& map) {
  e.Remap(map);
}

}  // namespace engine
