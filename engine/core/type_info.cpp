/*
 * Keeps one process-wide table of class descriptions, which Register fills and the name lookups
 * read. Searches for operations and fields climb the base links from the class asked, so a derived
 * entry hides a base's namesake. A base must be registered before its derived classes, because
 * Register copies its ancestry.
 */
#include "engine/core/type_info.h"

#include <map>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"

namespace engine {

namespace {
struct Registry {
  // Held by pointer so that each TypeInfo keeps its address as the vector grows; base links,
  // byName and the references returned by Register rely on that.
  std::vector<std::unique_ptr<TypeInfo>> all;  // by id - 1
  std::map<std::string, const TypeInfo*, std::less<>> byName;
};
Registry& TheRegistry() {
  // Built on first use, so classes registering during static initialization find it ready whatever
  // the order of the source files.
  static Registry r;
  return r;
}
}  // namespace

GameObject* ObjectOf(Object* o) {
  if (!o) return nullptr;
  if (GameObject* g = o->AsGameObject()) return g;
  if (Component* c = o->AsComponent()) return c->gameObject();
  return nullptr;
}

// Once per class. Two classes of one name (in different namespaces) get ids of their own; a
// search by name finds the first.
TypeInfo& TypeInfo::Register(std::string name, const TypeInfo* base) {
  Registry& r = TheRegistry();
  auto t = std::make_unique<TypeInfo>();
  t->name = name;
  t->base = base;
  t->id = static_cast<int>(r.all.size()) + 1;
  // With a base of ancestry {1} and a new id of 5, this gives {1, 5} and depth 1; IsA relies on
  // each class's id sitting at index depth.
  if (base) t->ancestry_ = base->ancestry_;
  t->ancestry_.push_back(t->id);
  t->depth = static_cast<int>(t->ancestry_.size()) - 1;
  TypeInfo& ref = *t;
  r.all.push_back(std::move(t));
  r.byName.emplace(std::move(name), &ref);
  return ref;
}

const TypeInfo* TypeInfo::Find(std::string_view className) {
  const Registry& r = TheRegistry();
  auto it = r.byName.find(className);
  return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeInfo::FindByShortName(std::string_view className) {
  std::vector<const TypeInfo*> out;
  for (const auto& type : TheRegistry().all) {
    const std::string_view n = type->name;
    // For "Door", "game::Door" matches because "::" precedes the ending, while "TrapDoor" does
    // not. The size test keeps the substr offset from underflowing.
    if (n == className || (n.size() > className.size() + 2 && n.ends_with(className) &&
                           n.substr(n.size() - className.size() - 2, 2) == "::"))
      out.push_back(type.get());
  }
  return out;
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

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  // Inserting at the front turns the walk from derived to base into base-first order.
  for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
  std::vector<const FieldInfo*> out;
  for (const TypeInfo* t : chain)
    for (const auto& f : t->fields) out.push_back(&f);
  return out;
}

int OpArgToInt(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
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
  // Tests the float itself, so 0.5 is true here although OpArgToInt makes it 0.
  if (auto* f = std::get_if<float>(&a)) return *f != 0;
  if (auto* b = std::get_if<bool>(&a)) return *b;
  return false;
}

}  // namespace engine
