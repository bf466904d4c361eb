// Commands that subsystems outside the engine add to scenario files (the ad networks add
// `ads ...`, `expect ads ...` and `expect banner ...`). Each comes with the check of its
// words, which the parser runs on every line before anything runs, and the step that runs
// it. A verb nobody registered is an unknown command.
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

// The words after the verb (or after `expect KIND`), and which of them were quoted.
struct ScenarioWords {
  const std::vector<std::string>& args;
  const std::vector<bool>& quoted;
};

// "" when the words are well formed; otherwise what was expected ("expected: ads ...").
using ScenarioValidator = std::function<std::string(const ScenarioWords& words)>;
using ScenarioHandler = std::function<StepResult(const std::vector<std::string>& args)>;

struct ScenarioExtension {
  ScenarioValidator validate;
  ScenarioHandler run;
};

class ScenarioExtensions {
 public:
  // A verb of its own, e.g. "ads".
  static void RegisterCommand(const std::string& verb, ScenarioValidator validate,
                              ScenarioHandler run);
  // An expectation kind, e.g. "ads" for `expect ads ...`.
  static void RegisterExpect(const std::string& kind, ScenarioValidator validate,
                             ScenarioHandler run);
  static const ScenarioExtension* FindCommand(const std::string& verb);
  static const ScenarioExtension* FindExpect(const std::string& kind);
};

}  // namespace engine
