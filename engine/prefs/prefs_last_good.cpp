/*
 * Copies the live database to a temporary file, flushes it, then renames it over the earlier copy.
 * The order matters: until the rename the earlier copy is untouched, and syncing first keeps the
 * final name from pointing at data that has not reached the disk.
 */
#include "engine/prefs/prefs_last_good.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/prefs/sqlite_query.h"

namespace engine::prefs_detail {
namespace fs = std::filesystem;

namespace {

bool SyncPath(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

fs::path LastGoodPath(const fs::path& store) { return fs::path(store.string() + ".last-good"); }

bool WriteLastGood(sqlite3* db, const fs::path& store, std::string& error) {
  const fs::path target = LastGoodPath(store);
  const fs::path temporary = fs::path(target.string() + ".tmp");
  std::error_code ec;
  // VACUUM INTO fails if its target exists and is not empty, so a leftover has to go first.
  fs::remove(temporary, ec);  // a copy cut short by a kill
  Statement vacuum = Prepare(db, "VACUUM INTO ?1");
  if (!vacuum) {
    error = ErrorText(db, SQLITE_ERROR);
    return false;
  }
  const std::string name = temporary.string();
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so name must stay alive and
  // unchanged until the statement has run.
  sqlite3_bind_text(vacuum.get(), 1, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
  if (const int rc = Run(vacuum.get()); rc != SQLITE_DONE) {
    error = ErrorText(db, rc);
    fs::remove(temporary, ec);
    return false;
  }
  if (!SyncPath(temporary, O_RDONLY)) {
    error = std::string("cannot sync ") + temporary.string() + ": " + std::strerror(errno);
    fs::remove(temporary, ec);
    return false;
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    error = "cannot rename " + temporary.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  SyncPath(folder, O_RDONLY | O_DIRECTORY);  // the rename itself; the copy is whole either way
  return true;
}

}  // namespace engine::prefs_detail
