/*
 * Writes the running world out as text and hashes that text. DescribeWorldState goes from the
 * clock, random stream and active scene through each loaded scene's object trees, then static
 * fields, then the stored prefs. While walking the trees it gathers the component types it meets,
 * which DescribeStatics needs afterwards. WorldStateDigest hashes the finished string, so any
 * change in wording, order or number format changes the digest.
 */
#include "engine/scenario/world_state.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/component.h"
#include "engine/core/fnv1a.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

// Exact: the shortest text that reads back as the same double.
std::string Exact(double v) {
  // The shortest form of a double takes at most 24 characters, so 32 always suffice. to_chars
  // writes no terminator, hence the string is built up to r.ptr.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Lists recurse, so floats nested in them are exact too; other kinds use their ordinary text.
std::string Exact(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Float:
      return Exact(v.f);
    case Value::Kind::List: {
      std::string s = "[";
      for (size_t i = 0; i < v.list.size(); ++i) s += (i ? ", " : "") + Exact(v.list[i]);
      return s + "]";
    }
    default:
      return v.ToString();
  }
}

std::string Exact(const Vector3& p) { return Exact(p.x) + " " + Exact(p.y) + " " + Exact(p.z); }

// Writes a parent before its children, with components and children in their stored order, so a
// different order gives a different text.
void DescribeObject(const GameObject& g, std::string& out) {
  out += "object " + g.Path() + (g.activeSelf() ? " active" : " inactive") + " tag " + g.tag +
         " layer " + std::to_string(g.layer) + "\n";
  if (const Transform* t = g.transform()) {
    const Quaternion& q = t->localRotation();
    out += "  at " + Exact(t->localPosition()) + " turn " + Exact(q.x) + " " + Exact(q.y) + " " +
           Exact(q.z) + " " + Exact(q.w) + " scale " + Exact(t->localScale()) + "\n";
  }
  for (const auto& c : g.components()) {
    const TypeInfo& type = c->GetType();
    out += "  " + type.name + (c->enabled() ? "" : " disabled") + "\n";
    for (const FieldInfo* f : type.AllFields()) {
      if (f->isStatic || f->viewOnly) continue;  // statics once per class, below
      out += "    " + f->name + " = " + Exact(f->get(c.get())) + "\n";
    }
  }
  for (const auto& child : g.children()) DescribeObject(*child, out);
}

// Static fields of every class that has live components, once each, in class order.
void DescribeStatics(const std::vector<const TypeInfo*>& seen, std::string& out) {
  for (const TypeInfo* type : seen)
    for (const FieldInfo* f : type->AllFields())
      if (f->isStatic && !f->viewOnly)
        out += "static " + type->name + "." + f->name + " = " + Exact(f->get(nullptr)) + "\n";
}

// Keeps each type once, in the order first met; the caller sorts the list afterwards.
void CollectTypes(const GameObject& g, std::vector<const TypeInfo*>& seen) {
  for (const auto& c : g.components()) {
    const TypeInfo* t = &c->GetType();
    if (std::find(seen.begin(), seen.end(), t) == seen.end()) seen.push_back(t);
  }
  for (const auto& child : g.children()) CollectTypes(*child, seen);
}

}  // namespace

std::string DescribeWorldState() {
  std::string out;
  World* world = World::Current();
  if (!world) return "no world\n";
  const TimeState& time = world->time();
  out += "frame " + std::to_string(time.frameCount) + " time " + Exact(time.time) + " unscaled " +
         Exact(time.unscaledTime) + " scale " + Exact(time.timeScale) + "\n";
  const RandomStream::State r = Random::state();
  char buf[64];
  // The line is 43 characters long: 7 for the label, 32 hex digits, 3 spaces and the newline.
  std::snprintf(buf, sizeof buf, "random %08x %08x %08x %08x\n", r.s[0], r.s[1], r.s[2], r.s[3]);
  out += buf;
  out += "scene " + SceneManager::GetActiveScene().name + "\n";
  std::vector<const TypeInfo*> types;
  for (Scene* scene : world->loadedScenes()) {
    out += "loaded " + scene->name() + "\n";
    for (const auto& root : scene->roots()) {
      DescribeObject(*root, out);
      CollectTypes(*root, types);
    }
  }
  // Sorting by id keeps the order of the statics independent of which object came first and of
  // where the types lie in memory.
  std::sort(types.begin(), types.end(),
            [](const TypeInfo* a, const TypeInfo* b) { return a->id < b->id; });
  DescribeStatics(types, out);
  for (const auto& [key, value] : Prefs::Entries()) {
    out += "prefs " + key + " = ";
    // The "f" suffix keeps an integer 1 ("1") apart from a float 1 ("1f"). Floats are widened to
    // double first, so 0.1f reads 0.10000000149011612f.
    out += std::holds_alternative<std::int32_t>(value)
               ? std::to_string(std::get<std::int32_t>(value))
               : Exact(static_cast<double>(std::get<float>(value))) + "f";
    out += "\n";
  }
  return out;
}

std::string WorldStateDigest() {
  const std::string state = DescribeWorldState();
  // Sixteen digits and the terminator; %016llx pads with leading zeros, so the length is constant.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx",
                static_cast<unsigned long long>(Fnv1a64::Of(state.data(), state.size())));
  return buf;
}

// Kept out of DescribeWorldState, so log lines do not affect the digest.
std::string DescribeLog() {
  std::string out;
  for (const std::string& line : Log::Lines()) out += "log " + line + "\n";
  return out;
}

}  // namespace engine
