// ScenarioRunner: follows a parsed scenario, one command at a time, driving frames through the
// host's frame function. Each line is echoed with "ok" or "FAIL" and the reason; the run stops
// at the first failure (exit 1); a target that cannot be found or a command that is not
// available stops it with exit 2; the last line is "scenario: N passed, M failed". Once the
// game has quit, only the lines that run no frames (expect, print) still run, so the state it
// quit with can be checked.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "engine/scenario/scenario_extensions.h"
#include "engine/scenario/scenario_parser.h"

namespace engine {

class Host;

// Hears of every command as it starts and ends (a recorder copies what is not input).
class ScenarioObserver {
 public:
  virtual ~ScenarioObserver() = default;
  virtual void CommandStarts(const ScenarioCommand& c) = 0;
  virtual void CommandEnds(const ScenarioCommand& c) = 0;
};

class ScenarioRunner {
 public:
  // frame: runs one whole frame at the fixed step; false once the game quit.
  ScenarioRunner(ParsedScenario scenario, std::function<bool()> frame, Host* host,
                 std::ostream& out);
  int Run();  // the process exit code: 0 all passed, 1 a failure, 2 a script error
  void SetObserver(ScenarioObserver* observer) { observer_ = observer; }

  static constexpr double kFrameStep = 1.0 / 60.0;

 private:
  StepResult Execute(const ScenarioCommand& c);
  StepResult Call(const ScenarioCommand& c);
  StepResult Drag(const ScenarioCommand& c);
  StepResult Expect(const ScenarioCommand& c);
  StepResult ExpectColor(const ScenarioCommand& c);
  StepResult ExpectField(const ScenarioCommand& c);
  StepResult RunFrames(long long n);
  StepResult Input(const ScenarioCommand& c);
  StepResult ClickGui(const std::string& label);
  StepResult LoadScene(const std::string& nameOrPosition);

  ParsedScenario scenario_;
  std::function<bool()> frame_;
  Host* host_;
  std::ostream& out_;
  ScenarioObserver* observer_ = nullptr;
  bool quit_ = false;      // the scenario said quit
  bool gameQuit_ = false;  // the game quit during a frame
};

}  // namespace engine
