// TypeInfo and Reflector: each component class registers its operations (no argument, int,
// float, bool) and readable fields by name. UI events, SendMessage, template copies (to remap
// references) and the scenario runner all go through it. Leans on value.h and ref.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace engine {

class Component;
class GameObject;

// Originals to copies, filled while a template copy is made.
using RefRemap = std::unordered_map<const Lifeline*, Object*>;

// The object a referenced thing stands for (a component stands for its object).
GameObject* ObjectOf(Object* o);

// [SECTION] Field conversion: overload ToValue / RemapRefs for new field types.
template <class T>
Value ToValue(const T& v) {
  if constexpr (std::is_same_v<T, bool>)
    return Value::Bool(v);
  else if constexpr (std::is_enum_v<T>)
    return Value::Int(static_cast<int64_t>(v));
  else if constexpr (std::is_integral_v<T>)
    return Value::Int(static_cast<int64_t>(v));
  else if constexpr (std::is_floating_point_v<T>)
    return Value::Float(v);
  else if constexpr (std::is_convertible_v<const T&, std::string>)
    return Value::Text(std::string(v));
  else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>)
    return Value::Of(ObjectOf(const_cast<std::remove_const_t<std::remove_pointer_t<T>>*>(v)));
  else
    return Value::Text("<unreadable>");
}
template <class U>
Value ToValue(const Ref<U>& r) {
  return Value::Of(r ? ObjectOf(r.get()) : nullptr);
}
template <class U>
Value ToValue(const std::vector<U>& v) {
  std::vector<Value> out;
  out.reserve(v.size());
  for (const auto& e : v) out.push_back(ToValue(e));
  return Value::List(std::move(out));
}
template <class U, size_t N>
Value ToValue(const std::array<U, N>& v) {
  std::vector<Value> out;
  for (const auto& e : v) out.push_back(ToValue(e));
  return Value::List(std::move(out));
}

template <class T>
void RemapRefs(T&, const RefRemap&) {}
template <class U>
void RemapRefs(Ref<U>& r, const RefRemap& map) {
  if (!r.lifeline()) return;
  auto it = map.find(r.lifeline());
  if (it != map.end()) r = Ref<U>(static_cast<U*>(it->second));
}
template <class U>
void RemapRefs(std::vector<U>& v, const RefRemap& map) {
  for (auto& e : v) RemapRefs(e, map);
}
template <class U, size_t N>
void RemapRefs(std::array<U, N>& v, const RefRemap& map) {
  for (auto& e : v) RemapRefs(e, map);
}

// [SECTION] Type description
enum class ArgKind { None, Int, Float, Bool };

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OpArg&)> call;
};

struct FieldInfo {
  std::string name;
  bool isStatic = false;
  std::function<Value(const Component*)> get;              // component ignored for static fields
  std::function<void(Component&, const RefRemap&)> remap;  // empty when nothing to remap
  // Reads what the window last drew, which a headless run never draws: left out when two runs'
  // states are compared.
  bool viewOnly = false;
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  int id = 0;     // the registry's number for this class, from 1 in order of registration
  int depth = 0;  // bases above it (Component: 0)
  std::vector<OpInfo> ops;
  std::vector<FieldInfo> fields;
  bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false, hasOnGUI = false;

  const OpInfo* FindOp(std::string_view op) const;       // own, then the bases'
  const FieldInfo* FindField(std::string_view f) const;  // own, then the bases'
  bool IsA(std::string_view className) const;
  // This class or one derived from it; a lookup in the ancestry table, no walk.
  bool IsA(const TypeInfo& other) const {
    return other.depth <= depth && ancestry_[static_cast<size_t>(other.depth)] == other.id;
  }
  // Every field including the bases', bases first, in declaration order.
  std::vector<const FieldInfo*> AllFields() const;

  // Registered types by class name (static registration plus first use).
  static const TypeInfo* Find(std::string_view className);
  // Registered types whose name is className or ends in "::" + className.
  static std::vector<const TypeInfo*> FindByShortName(std::string_view className);
  // A new class below base (called once per class, by its StaticType).
  static TypeInfo& Register(std::string name, const TypeInfo* base);

  template <class T, class Base>
  static const TypeInfo& Create(const char* name);

 private:
  std::vector<int> ancestry_;  // ids from the root class down to this one
};

template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& t) : t_(t) {}

  template <class C, class F>
  Reflector& Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = std::move(name);
    f.get = [member](const Component* c) { return ToValue(static_cast<const T*>(c)->*member); };
    f.remap = [member](Component& c, const RefRemap& m) {
      RemapRefs(static_cast<T&>(c).*member, m);
    };
    t_.fields.push_back(std::move(f));
    return *this;
  }
  template <class F>
  Reflector& Static(std::string name, F* variable) {
    FieldInfo f;
    f.name = std::move(name);
    f.isStatic = true;
    f.get = [variable](const Component*) { return ToValue(*variable); };
    t_.fields.push_back(std::move(f));
    return *this;
  }
  // A computed read-only field.
  Reflector& Computed(std::string name, std::function<Value(const T&)> get) {
    FieldInfo f;
    f.name = std::move(name);
    f.get = [get = std::move(get)](const Component* c) { return get(*static_cast<const T*>(c)); };
    t_.fields.push_back(std::move(f));
    return *this;
  }

  // Marks the field registered last as one that reads what the window drew (FieldInfo::viewOnly).
  Reflector& ViewOnly() {
    if (!t_.fields.empty()) t_.fields.back().viewOnly = true;
    return *this;
  }

  template <class C>
  Reflector& Op(std::string name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    return Add(std::move(name), ArgKind::None,
               [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class C>
  Reflector& Op(std::string name, void (C::*fn)(int)) {
    return Add(std::move(name), ArgKind::Int,
               [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(AsInt(a)); });
  }
  template <class C>
  Reflector& Op(std::string name, void (C::*fn)(float)) {
    return Add(std::move(name), ArgKind::Float,
               [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(AsFloat(a)); });
  }
  template <class C>
  Reflector& Op(std::string name, void (C::*fn)(bool)) {
    return Add(std::move(name), ArgKind::Bool,
               [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(AsBool(a)); });
  }

  static int AsInt(const OpArg& a);
  static float AsFloat(const OpArg& a);
  static bool AsBool(const OpArg& a);

 private:
  Reflector& Add(std::string name, ArgKind k, std::function<void(Component&, const OpArg&)> f) {
    t_.ops.push_back(OpInfo{std::move(name), k, std::move(f)});
    return *this;
  }
  TypeInfo& t_;
};

int OpArgToInt(const OpArg& a);
float OpArgToFloat(const OpArg& a);
bool OpArgToBool(const OpArg& a);
template <class T>
int Reflector<T>::AsInt(const OpArg& a) {
  return OpArgToInt(a);
}
template <class T>
float Reflector<T>::AsFloat(const OpArg& a) {
  return OpArgToFloat(a);
}
template <class T>
bool Reflector<T>::AsBool(const OpArg& a) {
  return OpArgToBool(a);
}

}  // namespace engine
