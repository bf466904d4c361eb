/*
 * Turns field values and operation arguments into readable text. Both conversions send their
 * floating-point numbers through one formatter, and lists recurse into their elements.
 */
#include "engine/core/value.h"

#include <cstdio>

#include "engine/core/gameobject.h"

namespace engine {

namespace {
std::string FormatFloat(double v) {
  char buf[64];
  // Six significant digits hide float-to-double noise: 0.1f prints as 0.1, while 1234567.0 becomes
  // 1.23457e+06.
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}
}  // namespace

std::string Value::ToString() const {
  switch (kind) {
    case Kind::None:
      return "none";
    case Kind::Bool:
      return b ? "true" : "false";
    case Kind::Int:
      return std::to_string(i);
    case Kind::Float:
      return FormatFloat(f);
    case Kind::Text:
      return "\"" + text + "\"";
    case Kind::Object:
      return object ? object->Path() : "none";
    case Kind::List: {
      std::string s = "[";
      // The separator goes before each element but the first, so 1 and 2 give [1, 2].
      for (size_t k = 0; k < list.size(); ++k) s += (k ? ", " : "") + list[k].ToString();
      return s + "]";
    }
  }
  return "?";
}

std::string ToString(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&a)) return FormatFloat(*f);
  if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
  return "";
}

}  // namespace engine
