/*
 * Picks the preference file's path from the environment or the account database, and moves a
 * damaged store out of the way under a time-stamped name. SetDamagedFileAside() takes its target
 * from FreeDamagedName(), which probes names with Taken(). The companions get the same new base
 * name as the main file, because SQLite finds them by the database's name plus a suffix.
 */
#include "engine/prefs/prefs_files.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/application.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += std::string(suffix);
  return p;
}

bool Taken(const fs::path& name) {
  std::error_code ec;
  // symlink_status() does not follow links, so a dangling link also counts as taken; a rename onto
  // it would replace it.
  if (fs::exists(fs::symlink_status(name, ec))) return true;
  for (std::string_view c : kCompanions) {
    if (fs::exists(fs::symlink_status(WithSuffix(name, c), ec))) return true;
  }
  return false;
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf() gives -1 when there is no fixed limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

fs::path DefaultPrefsPath() {
  const std::string app = Application::folderName();
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are to be ignored, the XDG base directory rules say.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / app / "prefs.db";
  fs::path home = HomeFolder();
  // Without a home folder the path is relative to the working directory.
  if (home.empty()) return fs::path(app) / "prefs.db";
  return home / ".local" / "share" / app / "prefs.db";
}

fs::path FreeDamagedName(const fs::path& file, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
  const fs::path base = WithSuffix(file, std::string(".damaged-") + stamp.data());
  fs::path name = base;
  // The number is added to base, not to the last name tried: with base and base-1 taken, the
  // result is base-2.
  for (int n = 1; Taken(name); ++n) {
    std::string suffix = "-";
    suffix += std::to_string(n);  // not "-" + to_string(n): GCC 12 warns falsely on that form
    name = WithSuffix(base, suffix);
  }
  return name;
}

std::optional<fs::path> SetDamagedFileAside(const fs::path& file, std::string& error) {
  const fs::path target = FreeDamagedName(file, std::time(nullptr));
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = "cannot rename it to " + target.string() + ": " + ec.message();
    return std::nullopt;
  }
  for (std::string_view c : kCompanions) {
    const fs::path from = WithSuffix(file, c);
    // A companion that does not exist is normal and is no failure.
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, WithSuffix(target, c), ec);
    if (ec) {
      error = "moved it to " + target.string() + " but cannot move " + from.string() + ": " +
              ec.message();
      return std::nullopt;
    }
  }
  return target;
}

}  // namespace engine
