/*
 * Plays a parsed scenario against the running game, one command after another, and reports the
 * result of each. Run passes a command to Execute, which chooses by verb and returns Ok, Fail or
 * Error; the first result that is not Ok ends the run and sets the exit code. Game time moves only
 * through RunFrames, which calls the supplied frame function and sets gameQuit_ when it returns
 * false. Commands that need frames go through it and stop early on that flag. Arguments are
 * converted without checks, because the parser has already refused badly shaped lines.
 */
#include "engine/scenario/scenario_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/platform/host.h"
#include "engine/prefs/prefs.h"
#include "engine/scenario/scenario_ui.h"
#include "engine/scenario/target_resolver.h"
#include "engine/scenario/world_state.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/gui.h"

namespace engine {

namespace {
// Floats rarely equal their decimal text: 0.1 stored as a float is about 0.1000000015 and must
// still match an expected 0.1.
constexpr double kTolerance = 1e-4;
constexpr int kDragSteps = 5;

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// "${NAME}" in a file path reads the environment (a test's temp folder).
std::string ExpandEnvironment(std::string s) {
  // For ${TMP}/a.png, `at` is 0 and `end` is 5, so three characters from index 2 are the name and
  // six are replaced. An unset variable becomes nothing; an unclosed ${ leaves the rest as
  // written.
  for (size_t at = s.find("${"); at != std::string::npos; at = s.find("${", at)) {
    const size_t end = s.find('}', at);
    if (end == std::string::npos) break;
    const char* v = std::getenv(s.substr(at + 2, end - at - 2).c_str());
    s.replace(at, end - at + 1, v ? v : "");
  }
  return s;
}

bool Matches(double found, const NumberOrRange& want) {
  // Both ends are widened by the tolerance, so 1..2 still accepts 2.00005.
  if (want.isRange) return found >= want.lo - kTolerance && found <= want.hi + kTolerance;
  return std::fabs(found - want.lo) <= kTolerance;
}

// A target that must stand for an object (a path, a component or an object field).
bool ResolveObject(const std::string& target, ResolvedTarget& t, std::string& why) {
  // Gives two different reasons: the target was not found, or it was found but is a plain value.
  if (!ResolveTarget(target, t, why)) return false;
  if (!t.object) {
    why = target + " is " + t.value.ToString() + ", not an object";
    return false;
  }
  return true;
}

OpArg ParseArg(const std::string& s) {
  bool b;
  if (ParseBool(s, b)) return b;
  NumberOrRange n;
  // The result can be ignored because CheckCall let through only numbers and flags. The spelling
  // picks the type: 1 is passed as an int, 1.0 as a float.
  ParseNumberOrRange(s, n);
  if (n.isFloat) return static_cast<float>(n.lo);
  return static_cast<int>(n.lo);
}
}  // namespace

// `frame` runs one frame and returns false once the game has quit. `host` may be null, which
// screenshots treat as a headless run. The output stream is held by reference and must outlive the
// runner.
ScenarioRunner::ScenarioRunner(ParsedScenario scenario, std::function<bool()> frame, Host* host,
                               std::ostream& out)
    : scenario_(std::move(scenario)), frame_(std::move(frame)), host_(host), out_(out) {}

// Returns 0 when no command failed, 1 when one ran and failed, and 2 for an error such as a target
// that cannot be resolved.
int ScenarioRunner::Run() {
  int passed = 0, failed = 0, code = 0;
  for (const ScenarioCommand& c : scenario_.commands) {
    // Once the game has quit, checks and prints can still look at the final state. The first
    // command of another kind ends the run without counting as a failure.
    if (gameQuit_ && c.verb != "expect" && c.verb != "print") break;
    // The observer is told before and after the command, so it can tell frames and input made by
    // the command from the rest.
    if (observer_) observer_->CommandStarts(c);
    StepResult r = Execute(c);
    if (observer_) observer_->CommandEnds(c);
    out_ << "line " << c.line << ": " << c.text;
    if (r.status == StepResult::Status::Ok) {
      ++passed;
      out_ << " ... ok";
      if (!r.message.empty()) out_ << " (" << r.message << ")";
      out_ << "\n";
    } else {
      ++failed;
      out_ << " ... FAIL: " << r.message << "\n";
      code = r.status == StepResult::Status::Fail ? 1 : 2;
      // The last log lines usually say why.
      const auto& lines = Log::Lines();
      // With 40 lines the listing starts at index 25. The size test keeps the unsigned subtraction
      // from wrapping when there are fewer than 15.
      const size_t from = lines.size() > 15 ? lines.size() - 15 : 0;
      if (from < lines.size()) out_ << "  last log lines:\n";
      for (size_t i = from; i < lines.size(); ++i) out_ << "    " << lines[i] << "\n";
      break;
    }
    out_.flush();
    // Tested after the report, so the `quit` line itself is counted as passed.
    if (quit_) break;
  }
  out_ << "scenario: " << passed << " passed, " << failed << " failed\n";
  out_.flush();
  return code;
}

// A game that quits is not a failure: the result is Ok with a note, and callers with more to do
// must look at gameQuit_. The frame that quit is included in the count.
StepResult ScenarioRunner::RunFrames(long long n) {
  for (long long i = 0; i < n; ++i)
    if (!frame_()) {
      gameQuit_ = true;
      return StepResult::Ok("the game quit after " + std::to_string(i + 1) + " frames");
    }
  return StepResult::Ok();
}

StepResult ScenarioRunner::Execute(const ScenarioCommand& c) {
  const auto& a = c.args;
  const std::string& v = c.verb;
  std::string why;
  ResolvedTarget t;
  // Fills the shared `t` and `why`, so each branch can return the reason directly.
  auto resolveObject = [&](const std::string& target) { return ResolveObject(target, t, why); };

  // Nothing is applied here; the parser has already stored the number in ParsedScenario::seed.
  if (v == "seed") return StepResult::Ok("seed " + a[0]);
  // Loads at once, unlike `load` below, which only asks for the change.
  if (v == "scene") return LoadScene(a[0]);
  if (v == "load") {
    // As game code asks: the scene replaces this one at the end of the next frame.
    const int index = SceneManager::FindBuildIndex(a[0]);
    if (index < 0) return StepResult::Error("no scene '" + a[0] + "' in the build list");
    SceneManager::LoadScene(index);
    return StepResult::Ok();
  }
  if (v == "prefs") {
    NumberOrRange n;
    ParseNumberOrRange(a[1], n);
    // The spelling chooses the stored type: 1 goes in as an int and 1.0 as a float.
    if (n.isFloat)
      Prefs::SetFloat(a[0], static_cast<float>(n.lo));
    else
      Prefs::SetInt(a[0], static_cast<int>(n.lo));
    return StepResult::Ok();
  }
  if (v == "wait") {
    // Rounded to the nearest frame, because the division can land just beside a whole number. A
    // wait shorter than half a step runs no frame.
    const long long frames = std::llround(std::atof(a[0].c_str()) / kFrameStep);
    return RunFrames(frames);
  }
  if (v == "frames") return RunFrames(std::atoll(a[0].c_str()));
  if (v == "call") return Call(c);
  // Two arguments can only mean `gui "LABEL"`, since CheckClick refuses other pairs.
  if (v == "click" && a.size() == 2) return ClickGui(a[1]);
  if (v == "click") {
    // A target that does not resolve is an Error and exits with 2; a widget that refuses the press
    // is a Fail and exits with 1.
    if (!resolveObject(a[0])) return StepResult::Error(why);
    if (!scenario_ui::Press(t.object, why)) return StepResult::Fail(why);
    return StepResult::Ok();
  }
  if (v == "set") {
    if (!resolveObject(a[0])) return StepResult::Error(why);
    bool flag = false;
    const bool isBool = ParseBool(a[1], flag);
    // A flag passes 0 as the number, and isBool tells SetValue which of the two values to use.
    const double number = isBool ? 0 : std::atof(a[1].c_str());
    if (!scenario_ui::SetValue(t.object, number, isBool, flag, why)) return StepResult::Fail(why);
    return StepResult::Ok();
  }
  if (v == "drag") return Drag(c);
  if (v == "print") {
    // A target that cannot be resolved is printed with its reason and still passes, so `print`
    // never stops a run.
    if (!ResolveTarget(a[0], t, why)) {
      out_ << a[0] << " = <" << why << ">\n";
      return StepResult::Ok();
    }
    out_ << a[0] << " = " << Describe(t) << "\n";
    return StepResult::Ok();
  }
  if (v == "screenshot") {
    // Skipping counts as a pass, so the same scenario can run with or without a window.
    if (!host_ || !host_->windowed()) return StepResult::Ok("skipped: headless run");
    const std::string path = ExpandEnvironment(a[0]);
    if (!host_->Screenshot(path)) return StepResult::Fail("could not write " + path);
    return StepResult::Ok("wrote " + path);
  }
  if (v == "quit") {
    quit_ = true;
    return StepResult::Ok();
  }
  if (v == "input") return Input(c);
  if (v == "expect") return Expect(c);
  // Asked after the built-in verbs, in the same order as the parser's Check.
  if (const ScenarioExtension* e = ScenarioExtensions::FindCommand(v)) return e->run(a);
  return StepResult::Error(v + " is not available in this build");
}

// The operation on the target's component, or on the first component of its object that has
// one by that name.
StepResult ScenarioRunner::Call(const ScenarioCommand& c) {
  const auto& a = c.args;
  std::string why;
  ResolvedTarget t;
  if (!ResolveTarget(a[0], t, why)) return StepResult::Error(why);
  Component* target = nullptr;
  // A target naming a component means that component alone, and its siblings are not searched. For
  // an object or an object field, the first component with the operation is taken.
  if (t.component && !t.isField)
    target = t.component;
  else if (t.object)
    for (auto& comp : t.object->components())
      if (comp->HasOp(a[1])) {
        target = comp.get();
        break;
      }
  // Asks HasOp again because the first branch above accepts the named component without asking.
  if (!target || !target->HasOp(a[1]))
    return StepResult::Error("no operation " + a[1] + " on " + a[0]);
  // Without ARG the operation gets a default-constructed OpArg.
  target->Call(a[1], a.size() == 3 ? ParseArg(a[2]) : OpArg{});
  return StepResult::Ok();
}

// Seven frames: begin, five equal moves, end.
StepResult ScenarioRunner::Drag(const ScenarioCommand& c) {
  const auto& a = c.args;
  std::string why;
  ResolvedTarget t;
  if (!ResolveObject(a[0], t, why)) return StepResult::Error(why);
  if (!scenario_ui::BeginDrag(t.object, why)) return StepResult::Fail(why);
  // Divided as doubles and narrowed afterwards: a DX of 100 gives five moves of 20.
  const Vector2 step{static_cast<float>(std::atof(a[1].c_str()) / kDragSteps),
                     static_cast<float>(std::atof(a[2].c_str()) / kDragSteps)};
  // The frame runs first and the flag is read afterwards. If the game quits here, the drag is left
  // without its EndDrag.
  if (StepResult r = RunFrames(1); gameQuit_) return r;
  for (int i = 0; i < kDragSteps; ++i) {
    scenario_ui::DragBy(step);
    if (StepResult r = RunFrames(1); gameQuit_) return r;
  }
  // The release gets a frame of its own below, so the game can react before the next command.
  scenario_ui::EndDrag();
  return RunFrames(1);
}

StepResult ScenarioRunner::ClickGui(const std::string& label) {
  const std::vector<std::string>& offered = GUIUtility::ButtonLabels();
  // Checked before pressing, so that a wrong label can be answered with the list of buttons from
  // the last pass.
  if (std::find(offered.begin(), offered.end(), label) == offered.end()) {
    std::string list;
    for (const std::string& l : offered) list += (list.empty() ? "" : ", ") + Quote(l);
    return StepResult::Fail("no GUI button " + Quote(label) + " in the last GUI pass" +
                            (list.empty() ? " (it drew none)" : " (buttons: " + list + ")"));
  }
  // The press lands in the next frame's GUI pass.
  GUIUtility::PressButton(label);
  if (StepResult r = RunFrames(1); gameQuit_) return r;
  // The button was there in the last pass but may be gone by the one that takes the press, which
  // would otherwise pass unnoticed.
  if (GUIUtility::ScriptedPressMissed())
    return StepResult::Fail("GUI button " + Quote(label) + " was gone in the next GUI pass");
  return StepResult::Ok();
}

StepResult ScenarioRunner::LoadScene(const std::string& nameOrPosition) {
  const int index = SceneManager::FindBuildIndex(nameOrPosition);
  // The index is tested first, so LoadNow is not called for a name that was not found.
  if (index < 0 || !SceneManager::LoadNow(index))
    return StepResult::Error("no scene '" + nameOrPosition + "' in the build list");
  return StepResult::Ok();
}

// Each form makes the InputFeed call a device makes, so input takes the path a person's does.
StepResult ScenarioRunner::Input(const ScenarioCommand& c) {
  const auto& a = c.args;
  // Index i counts from the word after `input`, so for `input tilt X Y Z` the values are num(1) to
  // num(3).
  auto num = [&](size_t i) { return static_cast<float>(std::atof(a[i].c_str())); };
  const std::string& what = a[0];
  if (what == "key") {
    const KeyCode k = KeyFromName(a[1]);
    // The first place where an unknown key name shows up, as the parser checks only the shape.
    if (k == KeyCode::None) return StepResult::Error("unknown key " + a[1]);
    InputFeed::Key(k, a[2] == "down");
  } else if (what == "button") {
    InputFeed::SetButton(a[1], a[2] == "down");
  } else if (what == "axis" && a[2] == "clear") {
    // Tested before the numeric form, because atof would read `clear` as 0 and set the axis
    // instead of releasing it.
    InputFeed::ClearAxis(a[1]);
  } else if (what == "axis") {
    InputFeed::SetAxis(a[1], num(2));
  } else if (what == "pad" && a[1] == "connected" && a.size() == 3) {
    InputFeed::GamepadConnected(true, a[2]);
  } else if (what == "pad" && a[1] == "disconnected") {
    InputFeed::GamepadConnected(false);
  } else if (what == "pad") {
    const GamepadAxis axis = GamepadAxisFromName(a[1]);
    // Count stands for a name that is not an axis and must not reach InputFeed.
    if (axis == GamepadAxis::Count) return StepResult::Error("unknown controller axis " + a[1]);
    InputFeed::GamepadAxis(axis, num(2));
  } else if (what == "tilt") {
    InputFeed::Acceleration({num(1), num(2), num(3)});
  } else if (what == "focus") {
    InputFeed::ApplicationFocus(a[1] == "gained");
  } else if (what == "window") {
    InputFeed::ApplicationPause(a[1] == "minimised");
  } else if (what == "touch") {
    // The last case needs no test: CheckInput allows just these four phases.
    const TouchPhase phase = a[2] == "began"   ? TouchPhase::Began
                             : a[2] == "moved" ? TouchPhase::Moved
                             : a[2] == "ended" ? TouchPhase::Ended
                                               : TouchPhase::Canceled;
    InputFeed::TouchEvent(std::atoi(a[1].c_str()), phase, {num(3), num(4)});
  } else if (what == "mouse" && a[1] == "button") {
    InputFeed::MouseButton(std::atoi(a[2].c_str()), a[3] == "down");
  } else if (what == "mouse" && a[1] == "move") {
    InputFeed::MouseMove({num(2), num(3)});
  } else if (what == "mouse" && a[1] == "wheel") {
    InputFeed::MouseWheel({num(2), num(3)});
  } else if (what == "mouse") {
    // What remains is `motion`, since the parser admits no other mouse form.
    InputFeed::MouseMotion({num(2), num(3)});
  } else if (what == "release") {
    InputFeed::ReleaseAll();
  } else if (what == "screen") {
    // Sets the size on Screen directly, not through InputFeed; a recorder notices it by comparing
    // sizes before a frame.
    Screen::SetSize(std::atoi(a[1].c_str()), std::atoi(a[2].c_str()));
  }
  return StepResult::Ok();
}

StepResult ScenarioRunner::Expect(const ScenarioCommand& c) {
  const auto& a = c.args;
  const std::string& w = a[0];
  std::string why;
  ResolvedTarget t;
  auto resolveObject = [&](const std::string& target) { return ResolveObject(target, t, why); };

  if (w == "scene") {
    const std::string found = SceneManager::GetActiveScene().name;
    return found == a[1] ? StepResult::Ok() : StepResult::Fail("the scene is " + Quote(found));
  }
  if (w == "active" || w == "visible") {
    if (!resolveObject(a[1])) return StepResult::Error(why);
    bool want = false;
    ParseBool(a[2], want);
    const bool found = w == "active" ? t.object->activeSelf() : t.object->activeInHierarchy();
    return found == want ? StepResult::Ok()
                         : StepResult::Fail(std::string("found ") + (found ? "true" : "false"));
  }
  if (w == "text") {
    if (!resolveObject(a[1])) return StepResult::Error(why);
    auto text = scenario_ui::TextOf(t.object);
    // A missing widget gets its own message, so it is not mistaken for one with empty text.
    if (!text) return StepResult::Fail("no text widget on " + t.object->Path() + " or below");
    return *text == a[2] ? StepResult::Ok() : StepResult::Fail("found " + Quote(*text));
  }
  if (w == "color") return ExpectColor(c);
  if (w == "prefs") {
    NumberOrRange want;
    ParseNumberOrRange(a[2], want);
    // The form of the expected number decides which getter is asked: 3 reads an int, 3.0 or 2.5..3
    // a float. It should be written in the type the key was stored with.
    if (want.isFloat) {
      const float found = Prefs::GetFloat(a[1]);
      return Matches(found, want) ? StepResult::Ok()
                                  : StepResult::Fail("found " + Value::Float(found).ToString());
    }
    const int found = Prefs::GetInt(a[1]);
    return Matches(found, want) ? StepResult::Ok()
                                : StepResult::Fail("found " + std::to_string(found));
  }
  if (w == "field") return ExpectField(c);
  if (w == "state") {
    const std::string found = WorldStateDigest();
    return found == a[1] ? StepResult::Ok()
                         : StepResult::Fail("the state's digest is " + found +
                                            " (--dump-state FILE writes the whole state)");
  }
  if (w == "log") {
    return Log::Contains(a[1]) ? StepResult::Ok()
                               : StepResult::Fail("no log line contains " + Quote(a[1]));
  }
  // The kind is cut off, so run gets the same words that validate saw in the parser.
  if (const ScenarioExtension* e = ScenarioExtensions::FindExpect(w))
    return e->run(std::vector<std::string>(a.begin() + 1, a.end()));
  return StepResult::Error("expect " + w + " is not available in this build");
}

// The text or image colour, each part within the tolerance.
StepResult ScenarioRunner::ExpectColor(const ScenarioCommand& c) {
  const auto& a = c.args;
  std::string why;
  ResolvedTarget t;
  if (!ResolveObject(a[1], t, why)) return StepResult::Error(why);
  auto col = scenario_ui::ColorOf(t.object);
  if (!col) return StepResult::Fail("no text or image on " + t.object->Path() + " or below");
  // The parts start at a[2], after the word `color` and the target.
  const float want[4] = {
      static_cast<float>(std::atof(a[2].c_str())), static_cast<float>(std::atof(a[3].c_str())),
      static_cast<float>(std::atof(a[4].c_str())), static_cast<float>(std::atof(a[5].c_str()))};
  const float found[4] = {col->r, col->g, col->b, col->a};
  for (int i = 0; i < 4; ++i)
    if (std::fabs(want[i] - found[i]) > kTolerance) {
      char buf[128];
      std::snprintf(buf, sizeof buf, "found %.6g %.6g %.6g %.6g", found[0], found[1], found[2],
                    found[3]);
      return StepResult::Fail(buf);
    }
  return StepResult::Ok();
}

// A field (or an object) against a number or range, a flag, a quoted text, none or a path.
StepResult ScenarioRunner::ExpectField(const ScenarioCommand& c) {
  const auto& a = c.args;
  std::string why;
  ResolvedTarget t;
  if (!ResolveTarget(a[1], t, why)) return StepResult::Error(why);
  // A target that is not a field is wrapped as an object value, so the comparisons below serve
  // both cases.
  const Value& found = t.isField ? t.value : Value::Of(t.object);
  const std::string& want = a[2];
  const bool quoted = c.quoted[2];
  bool ok = false;
  bool flag;
  NumberOrRange num;
  // The order decides how a word is read. Quoted text comes first, so "none" and "5" in quotes are
  // compared as text. The kind must agree as well: a text field holding 5 does not match the
  // number 5.
  if (quoted)
    ok = found.kind == Value::Kind::Text && found.text == want;
  else if (want == "none")
    ok = found.kind == Value::Kind::None;
  else if (want[0] == '/')
    ok = found.kind == Value::Kind::Object && found.object->Path() == want;
  else if (ParseBool(want, flag))
    ok = found.kind == Value::Kind::Bool && found.b == flag;
  else if (ParseNumberOrRange(want, num))
    ok = found.IsNumber() && Matches(found.Number(), num);
  // A mismatch of kind and a mismatch of value end alike, with the value found in the message.
  return ok ? StepResult::Ok() : StepResult::Fail("found " + found.ToString());
}

}  // namespace engine
