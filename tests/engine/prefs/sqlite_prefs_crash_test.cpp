// A process killed with SIGKILL right after a write: the write must be in the file although no
// close, flush or checkpoint ever ran; a transaction still open at the kill must leave no trace.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs.h"
#include "prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// In the child: tells the parent it may kill now, then waits for the kill.
[[noreturn]] void ReportAndWait(int fd) {
  const char marker = 'k';
  if (write(fd, &marker, 1) != 1) _exit(4);
  for (;;) pause();
}

class KillTest : public test::QuietLog {
 protected:
  // Forks a child that opens the store at path_ and runs `work`, which must end in
  // ReportAndWait(fd); SIGKILLs the child once it has reported.
  void RunAndKill(const std::function<void(PrefsStore&, int fd)>& work) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      auto store = SqlitePrefs::Open(path_);
      if (!store->Persistent()) _exit(3);
      work(*store, fds[1]);
      _exit(5);  // work() should never return
    }
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    char marker = 0;
    const bool reported = poll(&ready, 1, 20000) == 1 && read(fds[0], &marker, 1) == 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(reported) << "the child never reported (exit status " << status << ")";
    ASSERT_EQ(marker, 'k');
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }

  test::TempDir dir_;
  fs::path path_ = dir_ / "prefs.db";
};

TEST_F(KillTest, WriteSurvivesSigkill) {
  RunAndKill([](PrefsStore& store, int fd) {
    store.SetInt("totalcoins", 1234);
    store.SetFloat("volume", 0.25f);
    ReportAndWait(fd);
  });
  EXPECT_TRUE(fs::exists(path_.string() + "-wal")) << "the child was killed before any close";
  auto store = SqlitePrefs::Open(path_);
  ASSERT_TRUE(store->Persistent());
  EXPECT_EQ(store->GetInt("totalcoins"), 1234);
  EXPECT_EQ(store->GetFloat("volume"), 0.25f);
  EXPECT_TRUE(test::DamagedCopies(dir_.Path(), "prefs.db").empty());
}

TEST_F(KillTest, OpenTransactionLeavesNoTrace) {
  RunAndKill([](PrefsStore& store, int fd) {
    store.SetInt("totalcoins", 500);
    Prefs::Transaction purchase(store);
    store.SetInt("totalcoins", 200);
    store.SetInt("weapon2", 1);
    ReportAndWait(fd);
  });
  auto store = SqlitePrefs::Open(path_);
  ASSERT_TRUE(store->Persistent());
  EXPECT_EQ(store->GetInt("totalcoins"), 500);
  EXPECT_FALSE(store->HasKey("weapon2"));
}

}  // namespace
}  // namespace engine
