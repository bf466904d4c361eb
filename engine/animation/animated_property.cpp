/*
 * Keeps one program-wide table of getter and setter pairs keyed by class and property name;
 * registering the same key again replaces the pair.
 */
#include "engine/animation/animated_property.h"

#include <map>
#include <utility>

namespace engine {
namespace {

std::map<std::pair<std::string, std::string>, AnimatedProperty, std::less<>>& Table() {
  // Built on the first call, so registrations made during static initialisation find it ready.
  static std::map<std::pair<std::string, std::string>, AnimatedProperty, std::less<>> table;
  return table;
}

}  // namespace

void AnimatedProperties::Register(std::string className, std::string property,
                                  AnimatedProperty accessors) {
  Table()[{std::move(className), std::move(property)}] = std::move(accessors);
}

const AnimatedProperty* AnimatedProperties::Find(const TypeInfo& type, std::string_view property) {
  auto& table = Table();
  // Starts at the most derived type, so a class's own entry hides its base's entry of the same
  // property name.
  for (const TypeInfo* t = &type; t; t = t->base) {
    auto it = table.find(std::make_pair(t->name, std::string(property)));
    if (it != table.end()) return &it->second;
  }
  return nullptr;
}

}  // namespace engine
