// Value: a field read by name (numbers, bools, texts, object references, lists of them), and
// OpArg: the argument of an operation called by name. Used by UI events, messages and the
// scenario runner. Leans on object.h and the math types.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class GameObject;

struct Value {
  enum class Kind { None, Bool, Int, Float, Text, Object, List };
  Kind kind = Kind::None;
  bool b = false;
  int64_t i = 0;
  double f = 0;
  std::string text;
  GameObject* object = nullptr;  // an object or component field stands for its object
  std::vector<Value> list;

  static Value None() { return {}; }
  static Value Bool(bool v) {
    Value x;
    x.kind = Kind::Bool;
    x.b = v;
    return x;
  }
  static Value Int(int64_t v) {
    Value x;
    x.kind = Kind::Int;
    x.i = v;
    return x;
  }
  static Value Float(double v) {
    Value x;
    x.kind = Kind::Float;
    x.f = v;
    return x;
  }
  static Value Text(std::string v) {
    Value x;
    x.kind = Kind::Text;
    x.text = std::move(v);
    return x;
  }
  static Value Of(GameObject* o) {
    if (!o) return None();
    Value x;
    x.kind = Kind::Object;
    x.object = o;
    return x;
  }
  static Value List(std::vector<Value> v) {
    Value x;
    x.kind = Kind::List;
    x.list = std::move(v);
    return x;
  }

  bool IsNumber() const { return kind == Kind::Int || kind == Kind::Float; }
  double Number() const { return kind == Kind::Int ? static_cast<double>(i) : f; }
  // How the scenario runner and logs print it.
  std::string ToString() const;
};

// The argument of an operation: none, int, float or bool.
using OpArg = std::variant<std::monostate, int, float, bool>;
std::string ToString(const OpArg& a);

}  // namespace engine
