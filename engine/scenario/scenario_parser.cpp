/*
 * Turns scenario text into a list of commands and stops at the first line whose shape is wrong,
 * before anything has run. ParseScenario splits a line into words with a parallel flag for
 * quoting, then Check looks the verb up in a static table and falls back on registered extensions.
 * A checker returns an empty string for a good line, or a usage message that becomes the error.
 * Words after `expect` go through a second table. The runner later indexes and converts the same
 * words without checking them again, so it depends on what is refused here.
 */
#include "engine/scenario/scenario_parser.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

#include "engine/scenario/scenario_extensions.h"

namespace engine {

// `words` and `quoted` grow together, so quoted[i] speaks of words[i]. Both are cleared first, and
// after a failure they hold the words before the open quote.
bool SplitScenarioLine(const std::string& line, std::vector<std::string>& words,
                       std::vector<bool>& quoted, std::string& error) {
  words.clear();
  quoted.clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A '#' is seen here only where a word would begin; in the middle of an unquoted word, as in
    // a#b, it is an ordinary character.
    if (c == '#') break;
    if (c == '"') {
      std::string w;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          w += line[i + 1];
          i += 2;
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        w += line[i++];
      }
      if (!closed) {
        error = "unterminated quote";
        return false;
      }
      // Pushed even when empty, so "" is a real argument. The closing quote ends the word: "a"b
      // makes two words, a and b.
      words.push_back(w);
      quoted.push_back(true);
      continue;
    }
    // An unquoted word ends at a blank and nowhere else, so a quote inside it, as in a"b, is kept
    // as a character.
    std::string w;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    words.push_back(w);
    quoted.push_back(false);
  }
  return true;
}

namespace {
// Every number of the grammar ends up an int or a float: one that is not finite, or not finite
// as a float, is no number here.
bool ParseDouble(const std::string& s, double& out) {
  // strtod on an empty string stops at once on the terminator, which the end test below would take
  // for a good number 0.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The end must be the terminator, so 12abc is refused. The words inf and nan do convert, and
  // fall to the isfinite test.
  return end && *end == '\0' && std::isfinite(out) && std::fabs(out) <= FLT_MAX;
}
}  // namespace

bool ParseNumberOrRange(const std::string& s, NumberOrRange& out) {
  out = {};
  // The dots are looked for before anything is converted: 0.5..2 splits into 0.5 and 2, giving lo
  // 0.5, hi 2 and isFloat.
  const size_t dots = s.find("..");
  if (dots != std::string::npos) {
    const std::string a = s.substr(0, dots), b = s.substr(dots + 2);
    if (!ParseDouble(a, out.lo) || !ParseDouble(b, out.hi)) return false;
    out.isRange = true;
    // One '.' at either end makes it a float range, and `expect prefs` then reads the store as a
    // float, not an int.
    out.isFloat = a.find('.') != std::string::npos || b.find('.') != std::string::npos;
    // Equal ends are allowed; a reversed range such as 5..1 is refused.
    return out.lo <= out.hi;
  }
  if (!ParseDouble(s, out.lo)) return false;
  out.hi = out.lo;
  // An exponent also marks a float: 1e3 has a whole value but counts as a float, so IsWhole
  // refuses it.
  out.isFloat = s.find('.') != std::string::npos || s.find('e') != std::string::npos;
  return true;
}

bool ParseBool(const std::string& s, bool& out) {
  // The comma expression assigns first and then yields the return value. For a word that is
  // neither, `out` is left untouched.
  if (s == "true") return out = true, true;
  if (s == "false") return out = false, true;
  return false;
}

namespace {

constexpr double kMaxWaitSeconds = 1e6;   // its frames fit any counter
constexpr double kMaxScreenSide = 16384;  // as the --width and --height flags

// A whole number written without a '.' or an exponent, between lo and hi.
bool IsWhole(const std::string& s, double lo, double hi) {
  // The spelling counts as well as the value: 5 passes, while 5.0, 5e0 and 4..5 do not.
  NumberOrRange n;
  return ParseNumberOrRange(s, n) && !n.isRange && !n.isFloat && n.lo >= lo && n.lo <= hi;
}
bool IsInt(const std::string& s) {
  // A double holds both 32-bit bounds exactly, so 2147483647 passes and 2147483648 does not.
  return IsWhole(s, std::numeric_limits<std::int32_t>::min(),
                 std::numeric_limits<std::int32_t>::max());
}
// A float, or an int that fits one.
bool IsNumber(const std::string& s) {
  NumberOrRange n;
  // Bare digits must fit an int, because the runner casts them to one: 3000000000 is refused and
  // 3000000000.0 accepted.
  return ParseNumberOrRange(s, n) && !n.isRange && (n.isFloat || IsInt(s));
}
bool IsNumberOrRange(const std::string& s) {
  NumberOrRange n;
  return ParseNumberOrRange(s, n);
}
bool IsBool(const std::string& s) {
  bool b;
  return ParseBool(s, b);
}
bool IsArg(const std::string& s) { return IsNumber(s) || IsBool(s); }

using Words = ScenarioWords;
using CheckFn = std::string (*)(const Words& w);

std::string Expected(size_t want, size_t n, const char* usage) {
  // Checks the count alone; an empty string means the line is fine.
  return n == want ? "" : std::string("expected: ") + usage;
}

// [SECTION] Commands

std::string CheckSeed(const Words& w) {
  const auto& a = w.args;
  if (a.size() != 1 || !IsWhole(a[0], 0, std::numeric_limits<std::uint32_t>::max()))
    return "expected: seed N (a whole number, 0 to 4294967295)";
  return "";
}
std::string CheckPrefs(const Words& w) {
  if (w.args.size() != 2 || !IsNumber(w.args[1])) return "expected: prefs KEY VALUE";
  return "";
}
std::string CheckWait(const Words& w) {
  const auto& a = w.args;
  // The count and IsNumber come first, so atof gets an existing word that is known to be a finite
  // number.
  if (a.size() != 1 || !IsNumber(a[0]) || std::atof(a[0].c_str()) < 0 ||
      std::atof(a[0].c_str()) > kMaxWaitSeconds)
    return "expected: wait S (seconds, 0 to 1000000)";
  return "";
}
std::string CheckFrames(const Words& w) {
  const auto& a = w.args;
  // The sign is tested on the text, so -0 is refused too. `frames 0` passes and runs nothing.
  if (a.size() != 1 || !IsInt(a[0]) || a[0][0] == '-') return "expected: frames N";
  return "";
}
std::string CheckCall(const Words& w) {
  const size_t n = w.args.size();
  if (n < 2 || n > 3) return "expected: call TARGET OP [ARG]";
  // The runner's ParseArg ignores whether its parse succeeded, so a word that is not a number or a
  // flag has to stop here.
  if (n == 3 && !IsArg(w.args[2])) return "ARG must be an int, a float, true or false";
  return "";
}
// click TARGET, or click gui "LABEL" (an immediate-mode GUI button by its caption).
std::string CheckClick(const Words& w) {
  // The label must be in quotes: `click gui Play` falls through and fails on the count. `click
  // gui` alone is a click on a target called gui.
  if (w.args.size() == 2 && w.args[0] == "gui" && w.quoted[1]) return "";
  return Expected(1, w.args.size(), "click TARGET, or click gui \"LABEL\"");
}
std::string CheckSet(const Words& w) {
  if (w.args.size() != 2 || !IsArg(w.args[1]))
    return "expected: set TARGET VALUE (a number, true or false)";
  return "";
}
std::string CheckDrag(const Words& w) {
  const auto& a = w.args;
  if (a.size() != 3 || !IsNumber(a[1]) || !IsNumber(a[2])) return "expected: drag TARGET DX DY";
  return "";
}
// input key NAME down|up, input axis NAME V|clear, input button NAME down|up,
// input tilt X Y Z, input touch ID began|moved|ended|canceled X Y, input pad AXIS V,
// input pad connected NAME, input pad disconnected, input mouse move|wheel|motion X Y,
// input mouse button N down|up, input release, input screen W H, input focus lost|gained,
// input window minimised|restored.
std::string CheckInput(const Words& w) {
  const auto& a = w.args;
  const size_t n = a.size();
  const std::string what = n ? a[0] : "";
  // Also pins the word count: upDown(2) needs exactly three words, so a[2] exists when it is
  // compared.
  auto upDown = [&](size_t i) { return n == i + 1 && (a[i] == "down" || a[i] == "up"); };
  // True when no words are left from `from` on, so callers test the count first.
  auto numbers = [&](size_t from) {
    for (size_t i = from; i < n; ++i)
      if (!IsNumber(a[i])) return false;
    return true;
  };
  // Names are not looked up here. A misspelt key passes and becomes an error when the runner
  // cannot find it.
  if ((what == "key" || what == "button") && upDown(2)) return "";
  if (what == "axis" && n == 3 && (IsNumber(a[2]) || a[2] == "clear")) return "";
  if (what == "pad" && n == 3 && a[1] == "connected") return "";
  if (what == "pad" && n == 2 && a[1] == "disconnected") return "";
  if (what == "pad" && n == 3 && IsNumber(a[2])) return "";
  if (what == "focus" && n == 2 && (a[1] == "lost" || a[1] == "gained")) return "";
  if (what == "window" && n == 2 && (a[1] == "minimised" || a[1] == "restored")) return "";
  if (what == "tilt" && n == 4 && numbers(1)) return "";
  if (what == "touch" && n == 5 && IsInt(a[1]) &&
      (a[2] == "began" || a[2] == "moved" || a[2] == "ended" || a[2] == "canceled") && numbers(3))
    return "";
  if (what == "mouse" && n == 4 && (a[1] == "move" || a[1] == "wheel" || a[1] == "motion") &&
      numbers(2))
    return "";
  if (what == "mouse" && n == 4 && a[1] == "button" && IsWhole(a[2], 0, 2) && upDown(3)) return "";
  if (what == "release" && n == 1) return "";
  // Both sides run from 1 to 16384, so the runner never sets a zero or negative screen size.
  if (what == "screen" && n == 3 && IsWhole(a[1], 1, kMaxScreenSide) &&
      IsWhole(a[2], 1, kMaxScreenSide))
    return "";
  return "expected: input key|button NAME down|up, input axis NAME V|clear, input tilt X Y Z, "
         "input touch ID began|moved|ended|canceled X Y, input pad AXIS V, input pad connected "
         "NAME|disconnected, input mouse move|wheel|motion X Y, input mouse button 0|1|2 down|up, "
         "input release, input screen W H, input focus lost|gained, or input window "
         "minimised|restored";
}
// Declared ahead because the Commands table names it, while its body needs the Expectations table
// further down.
std::string CheckExpect(const Words& w);

const std::map<std::string, CheckFn>& Commands() {
  // Built on the first call, so it does not depend on the order in which other statics are
  // initialised. The lambdas capture nothing, which is what lets them convert to a plain CheckFn.
  static const std::map<std::string, CheckFn> table{
      {"seed", CheckSeed},
      {"prefs", CheckPrefs},
      {"wait", CheckWait},
      {"frames", CheckFrames},
      {"call", CheckCall},
      {"click", CheckClick},
      {"set", CheckSet},
      {"drag", CheckDrag},
      {"print", [](const Words& w) { return Expected(1, w.args.size(), "print TARGET"); }},
      {"screenshot", [](const Words& w) { return Expected(1, w.args.size(), "screenshot FILE"); }},
      {"quit", [](const Words& w) { return Expected(0, w.args.size(), "quit"); }},
      {"input", CheckInput},
      {"scene", [](const Words& w) { return Expected(1, w.args.size(), "scene NAME"); }},
      {"load", [](const Words& w) { return Expected(1, w.args.size(), "load NAME"); }},
      {"expect", CheckExpect},
  };
  return table;
}

// [SECTION] Expectations (the words after `expect KIND`)

std::string CheckFlag(const Words& w, const char* kind) {
  if (w.args.size() != 2 || !IsBool(w.args[1]))
    return std::string("expected: expect ") + kind + " TARGET true|false";
  return "";
}
std::string CheckText(const Words& w) {
  // Quotes are required even around a single word, so `expect text TARGET 5` is refused and "5" is
  // accepted.
  if (w.args.size() != 2 || !w.quoted[1]) return "expected: expect text TARGET \"TEXT\"";
  return "";
}
std::string CheckColor(const Words& w) {
  if (w.args.size() != 5) return "expected: expect color TARGET R G B A";
  for (size_t i = 1; i < 5; ++i)
    if (!IsNumber(w.args[i])) return "colour parts must be numbers";
  return "";
}
std::string CheckExpectPrefs(const Words& w) {
  if (w.args.size() != 2 || !IsNumberOrRange(w.args[1]))
    return "expected: expect prefs KEY VALUE (a number or A..B)";
  return "";
}
std::string CheckField(const Words& w) {
  const auto& a = w.args;
  if (a.size() != 2) return "expected: expect field TARGET VALUE";
  // An unquoted word has at least one character, so a[1][0] is a real one; quoted text, which may
  // be empty, is accepted before that test.
  if (!w.quoted[1] && !IsNumberOrRange(a[1]) && !IsBool(a[1]) && a[1] != "none" && a[1][0] != '/')
    return "VALUE must be a number, A..B, true, false, \"TEXT\", none or an object /Path";
  return "";
}
std::string CheckState(const Words& w) {
  const auto& a = w.args;
  // The runner compares digests as text, so the letter case counts.
  if (a.size() != 1 || a[0].size() != 16 ||
      a[0].find_first_not_of("0123456789abcdef") != std::string::npos)
    return "expected: expect state DIGEST (16 lower-case hex digits)";
  return "";
}
std::string CheckLog(const Words& w) {
  if (w.args.size() != 1 || !w.quoted[0]) return "expected: expect log \"TEXT\"";
  return "";
}

const std::map<std::string, CheckFn>& Expectations() {
  static const std::map<std::string, CheckFn> table{
      {"scene", [](const Words& w) { return Expected(1, w.args.size(), "expect scene NAME"); }},
      {"active", [](const Words& w) { return CheckFlag(w, "active"); }},
      {"visible", [](const Words& w) { return CheckFlag(w, "visible"); }},
      {"text", CheckText},
      {"color", CheckColor},
      {"prefs", CheckExpectPrefs},
      {"field", CheckField},
      {"log", CheckLog},
      {"state", CheckState},
  };
  return table;
}

std::string CheckExpect(const Words& w) {
  if (w.args.empty()) return "expected: expect WHAT ...";
  const std::string& kind = w.args[0];
  // The kind is dropped, so indexes are one lower than in the runner: TARGET is args[0] for the
  // checkers here and a[1] in ScenarioRunner::Expect.
  const std::vector<std::string> args(w.args.begin() + 1, w.args.end());
  const std::vector<bool> quoted(w.quoted.begin() + 1, w.quoted.end());
  const Words rest{args, quoted};
  if (auto it = Expectations().find(kind); it != Expectations().end()) return it->second(rest);
  // Asked after the built-in table, so an extension cannot replace a built-in kind. One without a
  // validate function accepts whatever words follow.
  if (const ScenarioExtension* e = ScenarioExtensions::FindExpect(kind))
    return e->validate ? e->validate(rest) : "";
  return "unknown expectation '" + kind + "'";
}

// Checks one command's shape against the tables, then the registered extensions; an empty
// string means fine.
std::string Check(const ScenarioCommand& c) {
  const Words words{c.args, c.quoted};
  if (auto it = Commands().find(c.verb); it != Commands().end()) return it->second(words);
  if (const ScenarioExtension* e = ScenarioExtensions::FindCommand(c.verb))
    return e->validate ? e->validate(words) : "";
  return "unknown command '" + c.verb + "'";
}

// The line as written, without its comment (a '#' inside quotes stays) or outer blanks.
std::string TextWithoutComment(const std::string& line) {
  bool inQuote = false;
  size_t end = line.size();
  for (size_t i = 0; i < line.size(); ++i) {
    // A backslash shields the next character inside quotes, as in SplitScenarioLine, so \" does
    // not end the quote and a later '#' there is kept.
    if (line[i] == '\\' && inQuote) {
      ++i;
      continue;
    }
    if (line[i] == '"') inQuote = !inQuote;
    if (line[i] == '#' && !inQuote) {
      end = i;
      break;
    }
  }
  std::string text = line.substr(0, end);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.pop_back();
  // Trailing blanks are already gone, so nothing is found only when the text is empty, and
  // substr(0) then returns it empty.
  const size_t start = text.find_first_not_of(" \t");
  return text.substr(start == std::string::npos ? 0 : start);
}

}  // namespace

// There is no partial result: the first bad line returns nullopt. Empty text is valid and gives no
// commands, no seed and no scene.
std::optional<ParsedScenario> ParseScenario(const std::string& text, ScenarioParseError& error) {
  ParsedScenario out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool sawCommand = false;
  bool sawOther = false;  // a line other than seed, prefs, input screen and scene
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the number matches the line in the file.
    ++number;
    ScenarioCommand c;
    c.line = number;
    std::vector<std::string> words;
    std::string err;
    if (!SplitScenarioLine(line, words, c.quoted, err)) {
      error = {number, err};
      return std::nullopt;
    }
    // Skipped before the order flags change, so a seed may still follow comments and blank lines.
    if (words.empty()) continue;
    c.verb = words[0];
    c.args.assign(words.begin() + 1, words.end());
    // The verb's own flag goes, which puts quoted[i] back in step with args[i].
    c.quoted.erase(c.quoted.begin());
    c.text = TextWithoutComment(line);
    // Must come before the steps below: they read args[0] of seed, scene and input, which exists
    // once the shape has passed.
    const std::string problem = Check(c);
    if (!problem.empty()) {
      error = {number, problem};
      return std::nullopt;
    }
    if (c.verb == "seed") {
      // Any earlier command sets this flag, a seed included, so a second seed is refused as well.
      if (sawCommand) {
        error = {number, "seed may only be the first command"};
        return std::nullopt;
      }
      out.seed = static_cast<unsigned>(std::strtoul(c.args[0].c_str(), nullptr, 10));
    }
    if (c.verb == "scene") {
      // The scene itself does not set sawOther, so out.scene is what catches a repeat. After seed,
      // prefs and input screen a scene is accepted; after `wait 1` it is not.
      if (sawOther || out.scene) {
        error = {number, "scene may only follow seed, prefs and input screen lines, once"};
        return std::nullopt;
      }
      out.scene = c.args[0];
    }
    const bool screen = c.verb == "input" && c.args[0] == "screen";
    if (c.verb != "seed" && c.verb != "prefs" && c.verb != "scene" && !screen) sawOther = true;
    sawCommand = true;
    // Moved last, because the tests above still read the verb and arguments.
    out.commands.push_back(std::move(c));
  }
  return out;
}

}  // namespace engine
