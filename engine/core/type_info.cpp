#include "engine/core/type_info.h"

#include <map>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> r;
  return r;
}
}  // namespace

GameObject* ObjectOf(Object* o) {
  if (!o) return nullptr;
  if (auto* g = dynamic_cast<GameObject*>(o)) return g;
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}

TypeInfo& TypeInfo::Register(std::string name, const TypeInfo* base) {
  auto& r = Registry();
  auto it = r.find(name);
  if (it != r.end()) return *it->second;
  auto t = std::make_unique<TypeInfo>();
  t->name = name;
  t->base = base;
  TypeInfo& ref = *t;
  r.emplace(std::move(name), std::move(t));
  return ref;
}

const TypeInfo* TypeInfo::Find(std::string_view className) {
  auto& r = Registry();
  auto it = r.find(className);
  return it == r.end() ? nullptr : it->second.get();
}

const OpInfo* TypeInfo::FindOp(std::string_view op) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& o : t->ops)
      if (o.name == op) return &o;
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view f) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& x : t->fields)
      if (x.name == f) return &x;
  return nullptr;
}

bool TypeInfo::IsA(std::string_view className) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t->name == className) return true;
  return false;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
  std::vector<const FieldInfo*> out;
  for (const TypeInfo* t : chain)
    for (const auto& f : t->fields) out.push_back(&f);
  return out;
}

int OpArgToInt(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  return 0;
}
float OpArgToFloat(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1.f : 0.f;
  return 0;
}
bool OpArgToBool(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i != 0;
  if (auto* f = std::get_if<float>(&a)) return *f != 0;
  if (auto* b = std::get_if<bool>(&a)) return *b;
  return false;
}

}  // namespace engine
