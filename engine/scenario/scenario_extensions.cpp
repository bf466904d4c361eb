#include "engine/scenario/scenario_extensions.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, ScenarioHandler>& Commands() {
  static std::map<std::string, ScenarioHandler> m;
  return m;
}
std::map<std::string, ScenarioHandler>& Expects() {
  static std::map<std::string, ScenarioHandler> m;
  return m;
}
}  // namespace

void ScenarioExtensions::RegisterCommand(const std::string& verb, ScenarioHandler h) {
  Commands()[verb] = std::move(h);
}
void ScenarioExtensions::RegisterExpect(const std::string& kind, ScenarioHandler h) {
  Expects()[kind] = std::move(h);
}
const ScenarioHandler* ScenarioExtensions::FindCommand(const std::string& verb) {
  auto it = Commands().find(verb);
  return it == Commands().end() ? nullptr : &it->second;
}
const ScenarioHandler* ScenarioExtensions::FindExpect(const std::string& kind) {
  auto it = Expects().find(kind);
  return it == Expects().end() ? nullptr : &it->second;
}

}  // namespace engine
