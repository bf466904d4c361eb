// Scenario files: one command a line, '#' starts a comment (outside quotes). The parser checks
// every line's shape before anything runs, so a malformed file stops with its line number.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScenarioCommand {
  int line = 0;
  std::string text;               // the line as written, comment stripped
  std::string verb;               // "click", "expect", ...
  std::vector<std::string> args;  // quotes removed from quoted words
  std::vector<bool> quoted;       // per arg: it was written in quotes
};

struct ScenarioParseError {
  int line = 0;
  std::string message;
};

struct ParsedScenario {
  std::vector<ScenarioCommand> commands;
  std::optional<unsigned> seed;  // from a leading `seed N`
  // From `scene NAME` among the leading lines: the run's first scene, loaded when that line
  // runs (after the seed, prefs and input screen lines before it), in place of the start scene.
  std::optional<std::string> scene;
};

// Splits one line into words; false with a message on an unterminated quote.
bool SplitScenarioLine(const std::string& line, std::vector<std::string>& words,
                       std::vector<bool>& quoted, std::string& error);

// Parses and checks a whole file's text; the error names the first bad line.
std::optional<ParsedScenario> ParseScenario(const std::string& text, ScenarioParseError& error);

// A number or an inclusive range "A..B"; false when the text is neither.
struct NumberOrRange {
  double lo = 0, hi = 0;
  bool isRange = false;
  bool isFloat = false;  // written with a '.'
};
bool ParseNumberOrRange(const std::string& s, NumberOrRange& out);
bool ParseBool(const std::string& s, bool& out);

}  // namespace engine
