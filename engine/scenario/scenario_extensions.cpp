/*
 * Keeps two process-wide tables, one of commands and one of expectation kinds, that map a name to
 * its validator and handler. The tables are separate, so one name can stand in both.
 */
#include "engine/scenario/scenario_extensions.h"

#include <map>

namespace engine {
namespace {
// Built on first use, so a registration made during another file's static initialisation finds it
// ready.
std::map<std::string, ScenarioExtension>& Commands() {
  static std::map<std::string, ScenarioExtension> m;
  return m;
}
std::map<std::string, ScenarioExtension>& Expects() {
  static std::map<std::string, ScenarioExtension> m;
  return m;
}
const ScenarioExtension* Find(const std::map<std::string, ScenarioExtension>& m,
                              const std::string& name) {
  auto it = m.find(name);
  // The pointer stays valid as further names are added, since map entries do not move.
  return it == m.end() ? nullptr : &it->second;
}
}  // namespace

void ScenarioExtensions::RegisterCommand(const std::string& verb, ScenarioValidator validate,
                                         ScenarioHandler run) {
  // Registering a verb again replaces its earlier entry.
  Commands()[verb] = {std::move(validate), std::move(run)};
}
void ScenarioExtensions::RegisterExpect(const std::string& kind, ScenarioValidator validate,
                                        ScenarioHandler run) {
  Expects()[kind] = {std::move(validate), std::move(run)};
}
const ScenarioExtension* ScenarioExtensions::FindCommand(const std::string& verb) {
  return Find(Commands(), verb);
}
const ScenarioExtension* ScenarioExtensions::FindExpect(const std::string& kind) {
  return Find(Expects(), kind);
}

}  // namespace engine
