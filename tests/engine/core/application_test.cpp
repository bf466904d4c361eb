// The application's name, and the folder name the engine makes of it for the user's data and
// caches.
#include "engine/core/application.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_app_name.h"

namespace engine {
namespace {

TEST(ApplicationTest, FolderNameIsTheNameInLowerCaseWithoutSpacesOrSlashes) {
  struct Case {
    const char* name;
    const char* shown;
    const char* folder;
  };
  const Case cases[] = {
      {"Outpost", "Outpost", "outpost"},
      {"Field Test", "Field Test", "field-test"},
      {"../Up/Here", "../Up/Here", "..-up-here"},
      {"", Application::kDefaultName, "application"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedAppName app(c.name);
    EXPECT_EQ(Application::name(), c.shown);
    EXPECT_EQ(Application::folderName(), c.folder);
  }
}

}  // namespace
}  // namespace engine
