// Where the store lives by default: in a folder named after the application.
#include "engine/prefs/prefs_files.h"

#include <stdlib.h>

#include <optional>
#include <string>

#include "prefs_test_support.h"
#include "tests/support/scoped_app_name.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  // Copies the old value before changing anything, because setenv and unsetenv may invalidate the
  // pointer getenv returned. An empty old_ means the variable was not set, and the destructor then
  // removes it.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Not a copy: the name must outlive this object, which holds for the string literals passed
  // here.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultPrefsPathTest, FollowsXdgDataHomeThenHome) {
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  };
  // Only the absolute XDG_DATA_HOME is followed; unset, empty and relative values all lead to
  // HOME.
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/field-test/prefs.db"},
      {std::nullopt, "/home/player/.local/share/field-test/prefs.db"},
      {"", "/home/player/.local/share/field-test/prefs.db"},
      {"relative/dir", "/home/player/.local/share/field-test/prefs.db"},
  };
  test::ScopedAppName app("Field Test");
  ScopedEnv home("HOME", "/home/player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg.value_or("(unset)"));
    // Scoped to one pass of the loop, so each case restores the variable before the next one sets
    // it.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DefaultPrefsPath(), fs::path(c.expected));
  }
}

TEST(DefaultPrefsPathTest, WithoutHomeUsesThePasswordEntry) {
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  // With neither variable set the home folder depends on the machine, so the checks cover only the
  // shape: absolute, ending in field-test/prefs.db.
  ScopedEnv home("HOME", std::nullopt);
  test::ScopedAppName app("Field Test");
  const fs::path path = DefaultPrefsPath();
  EXPECT_TRUE(path.is_absolute()) << path;
  EXPECT_EQ(path.filename(), "prefs.db");
  EXPECT_EQ(path.parent_path().filename(), "field-test");
}

}  // namespace
}  // namespace engine
