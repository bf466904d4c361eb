// Log: plain diagnostic lines. Every line is kept in memory (tests and scenarios read it back)
// and echoed to stderr unless silenced. Leans on nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  static void Write(std::string_view line);
  static void Warning(std::string_view line);  // "warning: " prefix
  static void Error(std::string_view line);    // "error: " prefix

  // Lines kept so far (oldest may be dropped past kMaxKept).
  static const std::vector<std::string>& Lines();
  static bool Contains(std::string_view text);
  static void Clear();

  // Echo to stderr (default on); tests usually turn it off.
  static void SetEcho(bool on);
  // Optional extra sink (a log file, the scenario runner).
  static void SetSink(std::function<void(const std::string&)> sink);

  static constexpr std::size_t kMaxKept = 200000;
};

}  // namespace engine
