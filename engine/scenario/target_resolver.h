// Scenario targets: `Cls` (the first component of that class in the loaded scenes, active or
// not), `Cls.Field` / `Cls.Field[i]` (a field, static ones too; an object or component field
// stands for its object) and `/Root/Child/...` (an object path by names from a scene root).
// A class registered with its namespace ("SkyraidKit::GameUI") answers to its short name too.
#pragma once

#include <string>

#include "engine/core/value.h"

namespace engine {

class Component;
class GameObject;

struct ResolvedTarget {
  GameObject* object = nullptr;    // the object it stands for (null for a plain value)
  Component* component = nullptr;  // for `Cls`
  Value value;                     // for a field: what it reads; else the object
  bool isField = false;
};

// False with a reason when the target cannot be found.
bool ResolveTarget(const std::string& target, ResolvedTarget& out, std::string& why);

// First component of class className (bases count) in the loaded scenes, active or not.
Component* FindFirstComponent(const std::string& className);

// What `print` shows for a target.
std::string Describe(const ResolvedTarget& t);

}  // namespace engine
