/*
 * Reads a scenario file into memory and hands its text to the parser, turning either failure into
 * one message: the read's reason, or the path and line number.
 */
#include "engine/scenario/scenario_file.h"

#include "engine/core/file_read.h"

namespace engine {

std::optional<ParsedScenario> LoadScenarioFile(const std::string& path, std::string& message) {
  std::string text, why = "it is missing";
  if (ReadRegularFile(path, kMaxScenarioBytes, text, &why) != FileRead::kRead) {
    message = "scenario: cannot read " + path + ": " + why;
    return std::nullopt;
  }
  ScenarioParseError err;
  auto parsed = ParseScenario(text, err);
  if (!parsed) message = path + ":" + std::to_string(err.line) + ": " + err.message;
  return parsed;
}

}  // namespace engine
