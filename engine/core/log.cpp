/*
 * Funnels each diagnostic line through Write, which stores it, then echoes it to stderr and hands
 * it to the sink if these are set. Warning and Error add a prefix first. The remaining methods
 * read or change the one LogState that State() creates on first use.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
  std::vector<std::string> lines;
  bool echo = true;
  std::function<void(const std::string&)> sink;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Log::Write(std::string_view line) {
  auto& s = State();
  // At 200000 lines the oldest 100000 go at once, so the costly shift is rare.
  if (s.lines.size() >= kMaxKept) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKept / 2);
  s.lines.emplace_back(line);
  if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (s.sink) s.sink(s.lines.back());
}

void Log::Warning(std::string_view line) { Write("warning: " + std::string(line)); }
void Log::Error(std::string_view line) { Write("error: " + std::string(line)); }

const std::vector<std::string>& Log::Lines() { return State().lines; }

bool Log::Contains(std::string_view text) {
  for (const auto& l : State().lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

void Log::Clear() { State().lines.clear(); }
void Log::SetEcho(bool on) { State().echo = on; }
void Log::SetSink(std::function<void(const std::string&)> sink) { State().sink = std::move(sink); }

}  // namespace engine
