/*
 * Turns a target string into the object, component or field value it names. ResolveTarget splits
 * the string: a leading slash goes to FindPath, anything else is read as a class with an optional
 * field and index. ClassNamed settles the class, FindFirstComponent walks the loaded scenes for an
 * instance, and the field is then read through the type registry. Nothing is cached, so each call
 * sees the world as it stands. Describe turns the result into text.
 */
#include "engine/scenario/target_resolver.h"

#include <cstdlib>

#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Searches depth first: the object's own components come before those of its children, and a whole
// child branch is finished before the next one starts. IsA lets a derived class match.
Component* FindIn(GameObject* g, const TypeInfo& type) {
  for (const auto& c : g->components())
    if (!c->destroyPending() && c->GetType().IsA(type)) return c.get();
  for (auto& ch : g->children())
    if (Component* c = FindIn(ch.get(), type)) return c;
  return nullptr;
}

// The class a target names: its registered name, or the short name of a class registered
// with its namespace ("GameUI" for "SkyraidKit::GameUI") when only one class has it.
const TypeInfo* ClassNamed(const std::string& cls, std::string& why) {
  // An exact registered name wins outright, so ambiguity can only arise among short names.
  if (const TypeInfo* t = TypeInfo::Find(cls)) return t;
  const std::vector<const TypeInfo*> found = TypeInfo::FindByShortName(cls);
  if (found.size() == 1) return found.front();
  if (found.empty()) {
    why = "no component of class " + cls + " in the loaded scenes";
  } else {
    why = "class name " + cls + " is ambiguous:";
    for (const TypeInfo* t : found) why += " " + t->name;
  }
  return nullptr;
}

// Splits "/Canvas/Menu/Play" into the root name "Canvas" and the tail "Menu/Play", which
// Transform::Find follows. A lone "/" names nothing and gives null.
GameObject* FindPath(const std::string& path) {
  World* w = World::Current();
  if (!w || path.size() < 2) return nullptr;
  std::string rest = path.substr(1);
  const size_t slash = rest.find('/');
  const std::string root = rest.substr(0, slash);
  const std::string tail = slash == std::string::npos ? "" : rest.substr(slash + 1);
  for (Scene* s : w->loadedScenes())
    for (auto& r : s->roots()) {
      if (r->name != root || r->destroyPending()) continue;
      if (tail.empty()) return r.get();
      // A root without the tail does not end the search, since another root, in this scene or a
      // later one, may have the same name.
      if (Transform* t = r->transform()->Find(tail)) return t->gameObject();
    }
  return nullptr;
}
}  // namespace

Component* FindFirstComponent(const std::string& className) {
  std::string why;
  const TypeInfo* type = ClassNamed(className, why);
  World* w = World::Current();
  if (!w || !type) return nullptr;
  for (Scene* s : w->loadedScenes())
    for (auto& r : s->roots())
      if (!r->destroyPending())
        if (Component* c = FindIn(r.get(), *type)) return c;
  return nullptr;
}

bool ResolveTarget(const std::string& target, ResolvedTarget& out, std::string& why) {
  out = {};
  if (target.empty()) {
    why = "empty target";
    return false;
  }
  if (target[0] == '/') {
    out.object = FindPath(target);
    if (!out.object) {
      why = "no object at path " + target;
      return false;
    }
    out.value = Value::Of(out.object);
    return true;
  }
  // Cls[.Field[[i]]]
  const size_t dot = target.find('.');
  // "Player.items[2]" gives the class "Player" and the field "items[2]"; the index is cut off
  // below.
  const std::string cls = target.substr(0, dot);
  std::string field = dot == std::string::npos ? "" : target.substr(dot + 1);
  int index = -1;
  if (const size_t br = field.find('['); br != std::string::npos) {
    if (field.back() != ']') {
      why = "malformed index in " + target;
      return false;
    }
    // For "items[2]" the bracket is at 5 and the size is 8, so one character from position 6 is
    // taken: "2".
    const std::string num = field.substr(br + 1, field.size() - br - 2);
    char* end = nullptr;
    index = static_cast<int>(std::strtol(num.c_str(), &end, 10));
    // Refuses "[]" (no digits), "[2x]" (end stops at the x) and "[-1]". A negative index must not
    // get through, because -1 means below that no index was given.
    if (num.empty() || *end || index < 0) {
      why = "malformed index in " + target;
      return false;
    }
    field = field.substr(0, br);
  }
  const TypeInfo* named = ClassNamed(cls, why);
  if (!named) return false;
  Component* comp = FindFirstComponent(named->name);
  // The instance's own type may derive from the named class, so its extra fields can be reached.
  // With no instance the named class still serves for static fields.
  const TypeInfo* type = comp ? &comp->GetType() : named;
  if (field.empty()) {
    if (!comp) {
      why = "no component of class " + cls + " in the loaded scenes";
      return false;
    }
    out.component = comp;
    out.object = comp->gameObject();
    out.value = Value::Of(out.object);
    return true;
  }
  const FieldInfo* f = type->FindField(field);
  if (!f) {
    why = "class " + cls + " has no field " + field;
    return false;
  }
  if (!f->isStatic && !comp) {
    why = "no component of class " + cls + " in the loaded scenes (" + field + " is not static)";
    return false;
  }
  Value v = f->get(comp);
  if (index >= 0) {
    if (v.kind != Value::Kind::List) {
      why = cls + "." + field + " is not a list";
      return false;
    }
    if (index >= static_cast<int>(v.list.size())) {
      why = cls + "." + field + " has " + std::to_string(v.list.size()) + " entries; no [" +
            std::to_string(index) + "]";
      return false;
    }
    // The entry lives inside v.list, so it is copied out before v is overwritten; assigning it
    // straight to v would replace the list that holds it.
    Value e = v.list[index];
    v = std::move(e);
  }
  out.isField = true;
  out.component = comp;
  // Must be read before v is moved into out.value on the next line.
  out.object = v.kind == Value::Kind::Object ? v.object : nullptr;
  out.value = std::move(v);
  return true;
}

std::string Describe(const ResolvedTarget& t) {
  if (t.isField) return t.value.ToString();
  if (t.component) {
    std::string s = t.component->GetType().name + " on " + t.object->Path() + " {";
    bool first = true;
    // Writes the form "Cls on /path {a=1, b=2 }", reading each field from the live component at
    // the time of the call.
    for (const FieldInfo* f : t.component->GetType().AllFields()) {
      s += (first ? " " : ", ") + f->name + "=" + f->get(t.component).ToString();
      first = false;
    }
    return s + " }";
  }
  if (t.object) {
    std::string s = t.object->Path() + (t.object->activeSelf() ? " (active" : " (inactive");
    s += t.object->activeInHierarchy() ? ", in an active hierarchy) [" : ", hidden by a parent) [";
    bool first = true;
    for (auto& c : t.object->components()) {
      s += (first ? "" : ", ") + c->GetType().name;
      first = false;
    }
    return s + "]";
  }
  return t.value.ToString();
}

}  // namespace engine
