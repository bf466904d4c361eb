// AnimatedProperties: float fields of components that clips may drive besides the transform
// (a UI rect's anchored position, a camera rig's animated angles). Whoever owns a component
// class registers a getter and setter under the class name and a property name ("x", "angles.y");
// clips then name the class and the property. Leans on engine/core's Component and TypeInfo.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

struct AnimatedProperty {
  std::function<float(const Component&)> get;
  std::function<void(Component&, float)> set;
};

class AnimatedProperties {
 public:
  static void Register(std::string className, std::string property, AnimatedProperty accessors);
  template <class T>
  static void Register(std::string property, std::function<float(const T&)> get,
                       std::function<void(T&, float)> set) {
    Register(T::StaticType().name, std::move(property),
             AnimatedProperty{[get](const Component& c) { return get(static_cast<const T&>(c)); },
                              [set](Component& c, float v) { set(static_cast<T&>(c), v); }});
  }
  // The class's own registration, else its bases'; null when none.
  static const AnimatedProperty* Find(const TypeInfo& type, std::string_view property);
};

}  // namespace engine
