#include "engine/scenario/scenario_parser.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace engine {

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
      words.push_back(w);
      quoted.push_back(true);
      continue;
    }
    std::string w;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    words.push_back(w);
    quoted.push_back(false);
  }
  return true;
}

namespace {
bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}
}  // namespace

bool ParseNumberOrRange(const std::string& s, NumberOrRange& out) {
  out = {};
  const size_t dots = s.find("..");
  if (dots != std::string::npos) {
    const std::string a = s.substr(0, dots), b = s.substr(dots + 2);
    if (!ParseDouble(a, out.lo) || !ParseDouble(b, out.hi)) return false;
    out.isRange = true;
    out.isFloat = a.find('.') != std::string::npos || b.find('.') != std::string::npos;
    return out.lo <= out.hi;
  }
  if (!ParseDouble(s, out.lo)) return false;
  out.hi = out.lo;
  out.isFloat = s.find('.') != std::string::npos || s.find('e') != std::string::npos;
  return true;
}

bool ParseBool(const std::string& s, bool& out) {
  if (s == "true") return out = true, true;
  if (s == "false") return out = false, true;
  return false;
}

namespace {

bool IsInt(const std::string& s) {
  NumberOrRange n;
  return ParseNumberOrRange(s, n) && !n.isRange && !n.isFloat;
}
bool IsNumber(const std::string& s) {
  NumberOrRange n;
  return ParseNumberOrRange(s, n) && !n.isRange;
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

// Checks one command's shape; an empty string means fine.
std::string Check(const ScenarioCommand& c) {
  const auto& a = c.args;
  const size_t n = a.size();
  auto count = [&](size_t want, const char* usage) -> std::string {
    return n == want ? "" : std::string("expected: ") + usage;
  };
  const std::string& v = c.verb;
  if (v == "seed") {
    if (n != 1 || !IsInt(a[0]) || a[0][0] == '-') return "expected: seed N (a whole number)";
    return "";
  }
  if (v == "prefs") {
    if (n != 2 || !IsNumber(a[1])) return "expected: prefs KEY VALUE";
    return "";
  }
  if (v == "wait") {
    if (n != 1 || !IsNumber(a[0]) || std::atof(a[0].c_str()) < 0)
      return "expected: wait S (seconds, 0 or more)";
    return "";
  }
  if (v == "frames") {
    if (n != 1 || !IsInt(a[0]) || a[0][0] == '-') return "expected: frames N";
    return "";
  }
  if (v == "call") {
    if (n < 2 || n > 3) return "expected: call TARGET OP [ARG]";
    if (n == 3 && !IsArg(a[2])) return "ARG must be an int, a float, true or false";
    return "";
  }
  if (v == "click") return count(1, "click TARGET");
  if (v == "set") {
    if (n != 2 || !IsArg(a[1])) return "expected: set TARGET VALUE (a number, true or false)";
    return "";
  }
  if (v == "drag") {
    if (n != 3 || !IsNumber(a[1]) || !IsNumber(a[2])) return "expected: drag TARGET DX DY";
    return "";
  }
  if (v == "ads") {
    if (n >= 1 && a[0] == "ready") {
      if (n != 3 || (a[1] != "interstitial" && a[1] != "rewarded" && a[1] != "banner") ||
          !IsBool(a[2]))
        return "expected: ads ready interstitial|rewarded|banner true|false";
      return "";
    }
    if (n >= 1 && a[0] == "result") {
      if (n != 2 || (a[1] != "finished" && a[1] != "skipped" && a[1] != "failed"))
        return "expected: ads result finished|skipped|failed";
      return "";
    }
    return "expected: ads ready KIND BOOL, or ads result RESULT";
  }
  if (v == "print") return count(1, "print TARGET");
  if (v == "screenshot") return count(1, "screenshot FILE");
  if (v == "quit") return count(0, "quit");
  if (v == "input") {
    // Extension: input key NAME down|up, input axis NAME V, input button NAME down|up,
    // input tilt X Y Z, input touch ID began|moved|ended X Y, input pad AXIS V.
    if (n >= 1 && a[0] == "key" && n == 3 && (a[2] == "down" || a[2] == "up")) return "";
    if (n >= 1 && a[0] == "button" && n == 3 && (a[2] == "down" || a[2] == "up")) return "";
    if (n >= 1 && a[0] == "axis" && n == 3 && IsNumber(a[2])) return "";
    if (n >= 1 && a[0] == "pad" && n == 3 && IsNumber(a[2])) return "";
    if (n >= 1 && a[0] == "tilt" && n == 4 && IsNumber(a[1]) && IsNumber(a[2]) && IsNumber(a[3]))
      return "";
    if (n >= 1 && a[0] == "touch" && n == 5 && IsInt(a[1]) &&
        (a[2] == "began" || a[2] == "moved" || a[2] == "ended") && IsNumber(a[3]) && IsNumber(a[4]))
      return "";
    return "expected: input key|button NAME down|up, input axis NAME V, input tilt X Y Z, "
           "input touch ID began|moved|ended X Y, or input pad AXIS V";
  }
  if (v == "expect") {
    if (n == 0) return "expected: expect WHAT ...";
    const std::string& w = a[0];
    if (w == "scene") return count(2, "expect scene NAME");
    if (w == "active" || w == "visible") {
      if (n != 3 || !IsBool(a[2])) return "expected: expect " + w + " TARGET true|false";
      return "";
    }
    if (w == "text") {
      if (n != 3 || !c.quoted[2]) return "expected: expect text TARGET \"TEXT\"";
      return "";
    }
    if (w == "color") {
      if (n != 6) return "expected: expect color TARGET R G B A";
      for (size_t i = 2; i < 6; ++i)
        if (!IsNumber(a[i])) return "colour parts must be numbers";
      return "";
    }
    if (w == "prefs") {
      if (n != 3 || !IsNumberOrRange(a[2]))
        return "expected: expect prefs KEY VALUE (a number or A..B)";
      return "";
    }
    if (w == "field") {
      if (n != 3) return "expected: expect field TARGET VALUE";
      if (!c.quoted[2] && !IsNumberOrRange(a[2]) && !IsBool(a[2]) && a[2] != "none" &&
          a[2][0] != '/')
        return "VALUE must be a number, A..B, true, false, \"TEXT\", none or an object /Path";
      return "";
    }
    if (w == "log") {
      if (n != 2 || !c.quoted[1]) return "expected: expect log \"TEXT\"";
      return "";
    }
    if (w == "ads") {
      if (n != 3 || !IsNumberOrRange(a[2])) return "expected: expect ads COUNTER VALUE";
      return "";
    }
    if (w == "banner") {
      if (n != 3 || (a[2] != "shown" && a[2] != "hidden" && a[2] != "empty"))
        return "expected: expect banner SLOT shown|hidden|empty";
      return "";
    }
    return "unknown expectation '" + w + "'";
  }
  return "unknown command '" + v + "'";
}

}  // namespace

std::optional<ParsedScenario> ParseScenario(const std::string& text, ScenarioParseError& error) {
  ParsedScenario out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool sawCommand = false;
  while (std::getline(in, line)) {
    ++number;
    ScenarioCommand c;
    c.line = number;
    std::vector<std::string> words;
    std::string err;
    if (!SplitScenarioLine(line, words, c.quoted, err)) {
      error = {number, err};
      return std::nullopt;
    }
    if (words.empty()) continue;
    c.verb = words[0];
    c.args.assign(words.begin() + 1, words.end());
    c.quoted.erase(c.quoted.begin());
    // The text as written, without its comment (a '#' inside quotes stays).
    {
      bool inQuote = false;
      size_t end = line.size();
      for (size_t i = 0; i < line.size(); ++i) {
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
      c.text = line.substr(0, end);
      while (!c.text.empty() &&
             (c.text.back() == ' ' || c.text.back() == '\t' || c.text.back() == '\r'))
        c.text.pop_back();
      size_t start = c.text.find_first_not_of(" \t");
      c.text = c.text.substr(start == std::string::npos ? 0 : start);
    }
    const std::string problem = Check(c);
    if (!problem.empty()) {
      error = {number, problem};
      return std::nullopt;
    }
    if (c.verb == "seed") {
      if (sawCommand) {
        error = {number, "seed may only be the first command"};
        return std::nullopt;
      }
      out.seed = static_cast<unsigned>(std::strtoul(c.args[0].c_str(), nullptr, 10));
    }
    sawCommand = true;
    out.commands.push_back(std::move(c));
  }
  return out;
}

}  // namespace engine
