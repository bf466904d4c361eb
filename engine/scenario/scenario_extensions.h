// Commands that subsystems outside the engine add to scenario files (the ad networks add
// `ads ...`, `expect ads ...` and `expect banner ...`). Until one registers, such a command
// answers "not available".
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct StepResult {
  enum class Status { Ok, Fail, Error };  // Error: the run cannot go on (exit 2)
  Status status = Status::Ok;
  std::string message;
  static StepResult Ok(std::string m = {}) { return {Status::Ok, std::move(m)}; }
  static StepResult Fail(std::string m) { return {Status::Fail, std::move(m)}; }
  static StepResult Error(std::string m) { return {Status::Error, std::move(m)}; }
};

using ScenarioHandler = std::function<StepResult(const std::vector<std::string>& args)>;

class ScenarioExtensions {
 public:
  // A verb of its own, e.g. "ads" (args after the verb).
  static void RegisterCommand(const std::string& verb, ScenarioHandler h);
  // An expectation kind, e.g. "ads" for `expect ads ...` (args after the kind).
  static void RegisterExpect(const std::string& kind, ScenarioHandler h);
  static const ScenarioHandler* FindCommand(const std::string& verb);
  static const ScenarioHandler* FindExpect(const std::string& kind);
};

}  // namespace engine
