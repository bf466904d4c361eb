/*
 * Starts the game as a child process with its error stream on a pipe, then times it until a wanted
 * text comes through or the process has ended. The time counts only if the child also exits with
 * 0. One AppLaunch keeps one store path, so a later launch finds the store an earlier one left,
 * until the destructor removes it.
 */
#include "bench/app_launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

// Two levels up from the running binary is the preset's folder; when the link cannot be read, the
// result is the relative app/outpost.
std::string DefaultApp() {
  std::error_code ec;
  const auto self = fs::read_symlink("/proc/self/exe", ec);
  return (self.parent_path().parent_path() / "app" / "outpost").string();
}

std::string AppFromArguments(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--app") == 0) return argv[i + 1];
  return DefaultApp();
}

AppLaunch::AppLaunch(std::string app) : app_(std::move(app)) {
  const fs::path shm = "/dev/shm";
  std::error_code ec;
  prefs_ = ((fs::is_directory(shm, ec) ? shm : fs::temp_directory_path()) /
            ("outpost-bench-" + std::to_string(getpid()) + ".db"))
               .string();
}

AppLaunch::~AppLaunch() {
  const fs::path store(prefs_);
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(store.parent_path(), ec))
    if (e.path().filename().string().rfind(store.filename().string(), 0) == 0)
      fs::remove(e.path(), ec);
}

double AppLaunch::Time(std::vector<std::string> args, const std::string& line, long* peakKb) const {
  using Clock = std::chrono::steady_clock;
  args.insert(args.begin(), app_);
  args.insert(args.end(), {"--prefs", prefs_});
  if (!line.empty()) args.push_back("--verbose");
  std::vector<char*> argv;
  // These pointers borrow from args, which must not change before the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, app_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this copy of the write end is open, the read loop below cannot see end of file.
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return -1;
  }
  double ms = -1;
  std::string seen;
  char buf[4096];
  // Reading goes on after the match so that a full pipe cannot stall the child; searching all of
  // seen finds text split between two reads.
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
    seen.append(buf, static_cast<size_t>(n));
    if (ms < 0 && !line.empty() && seen.find(line) != std::string::npos)
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  close(out[0]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  if (peakKb) *peakKb = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  if (line.empty()) ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // An even count gives the upper middle: 1, 2, 3, 4 gives 3.
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace bench
