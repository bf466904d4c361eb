// Starting the game from a benchmark and timing it: a fresh `outpost` process with the given
// arguments and a scratch progress store (on a memory file system where there is one, so the
// store's syncs do not time the disk), timed from its start to a line it writes or to its exit.
// Also where the game lies beside the benchmarks, and medians. Leans on POSIX spawn.
#pragma once

#include <string>
#include <vector>

namespace bench {

// build/<preset>/app/outpost beside build/<preset>/bench/.
std::string DefaultApp();
// The game named by --app PATH among the arguments, or DefaultApp().
std::string AppFromArguments(int argc, char** argv);

class AppLaunch {
 public:
  explicit AppLaunch(std::string app);
  ~AppLaunch();  // removes the scratch store and the files it kept beside itself
  AppLaunch(const AppLaunch&) = delete;
  AppLaunch& operator=(const AppLaunch&) = delete;

  const std::string& app() const { return app_; }
  // Milliseconds from the start until the game writes a line holding `line` to its error
  // stream (empty: until it exits); negative when it failed or never wrote it. With peakKb,
  // also its peak resident memory in kilobytes.
  double Time(std::vector<std::string> args, const std::string& line = {},
              long* peakKb = nullptr) const;

 private:
  std::string app_, prefs_;
};

double Median(std::vector<double> v);

}  // namespace bench
