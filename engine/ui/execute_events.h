// Delivery of UI events to handler interfaces: on one object, or on the first object with a
// handler from a starting object up through its ancestors. Only components that are enabled on
// an active object receive events.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/ui/event_data.h"

namespace engine::ExecuteEvents {

// The handlers of interface H on one object, in component order.
template <class H>
std::vector<H*> HandlersOn(const GameObject* go) {
  std::vector<H*> out;
  if (!go || !go->activeInHierarchy() || go->destroyPending()) return out;
  for (const auto& c : go->components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->enabled() && !c->destroyPending())
      out.push_back(h);
  return out;
}

template <class H>
bool CanHandle(const GameObject* go) {
  return !HandlersOn<H>(go).empty();
}

// The object that would take an H event aimed at go: go or its nearest ancestor with one.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (GameObject* g = go; g; g = g->parent())
    if (CanHandle<H>(g)) return g;
  return nullptr;
}

// Calls fn on every H handler of go; false when there was none. Handlers that deactivate or
// destroy the object stop the delivery to its later components.
template <class H, class Data>
bool Execute(GameObject* go, Data& data, void (H::*fn)(Data&)) {
  std::vector<H*> handlers = HandlersOn<H>(go);
  for (H* h : handlers) {
    if (!go->activeInHierarchy()) break;
    (h->*fn)(data);
  }
  return !handlers.empty();
}

// Execute on the first object from go upwards that has a handler; returns that object.
template <class H, class Data>
GameObject* ExecuteHierarchy(GameObject* go, Data& data, void (H::*fn)(Data&)) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute(target, data, fn);
  return target;
}

}  // namespace engine::ExecuteEvents
