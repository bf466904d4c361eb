// The menu's pictures as files: written and read back they are the drawn pictures to the byte;
// a missing, damaged or foreign file is refused by name (the game draws those instead); the
// build has written every picture where the game looks.
#include "scenes/menu/art/menu_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "scenes/menu/art/menu_art.h"
#include "tests/support/temp_dir.h"

namespace outpost::art {
namespace {

namespace fs = std::filesystem;

class MenuPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { drawn = new MenuArt(DrawMenuArt()); }
  static void TearDownTestSuite() { delete drawn; }
  void SetUp() override {
    engine::Log::SetEcho(false);
    folder = (dir.Path() / "pictures").string();
    std::string error;
    ASSERT_TRUE(WriteMenuPictures(*drawn, folder, &error)) << error;
  }
  static MenuArt* drawn;
  engine::test::TempDir dir{"menu-pictures"};
  std::string folder;
};
MenuArt* MenuPictures::drawn = nullptr;

TEST_F(MenuPictures, ReadBackTheyAreTheDrawnPicturesToTheByte) {
  MenuArt read;
  EXPECT_TRUE(ReadMenuPictures(folder, read).empty());
  for (const ArtPiece& piece : ArtPieces()) {
    SCOPED_TRACE(piece.name);
    const SpritePtr& a = piece.slot(*drawn);
    const SpritePtr& b = piece.slot(read);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name, piece.name) << "drawn under the name its file has";
    EXPECT_EQ(b->name, a->name);
    EXPECT_EQ(b->texture->name, a->texture->name);
    EXPECT_EQ(b->texture->width, a->texture->width);
    EXPECT_EQ(b->texture->rgba, a->texture->rgba);
    EXPECT_EQ(b->uvMin, a->uvMin);
    EXPECT_EQ(b->uvMax, a->uvMax);
  }
}

TEST_F(MenuPictures, MissingDamagedAndForeignFilesAreRefusedByName) {
  fs::remove(fs::path(folder) / "coin.png");
  {  // a picture cut short
    const fs::path lock = fs::path(folder) / "lock.png";
    const auto size = fs::file_size(lock);
    fs::resize_file(lock, size / 2);
  }
  {  // another picture under a listed name: its checksum gives it away
    fs::copy_file(fs::path(folder) / "star.png", fs::path(folder) / "back.png",
                  fs::copy_options::overwrite_existing);
  }
  MenuArt read;
  const std::vector<std::string> refused = ReadMenuPictures(folder, read);
  EXPECT_EQ(refused, (std::vector<std::string>{"lock", "coin", "back"}));
  EXPECT_EQ(read.coin, nullptr);
  ASSERT_NE(read.star, nullptr);
  EXPECT_EQ(read.star->texture->rgba, drawn->star->texture->rgba);

  // Without the list nothing is taken.
  fs::remove(fs::path(folder) / "pictures.txt");
  MenuArt none;
  EXPECT_EQ(ReadMenuPictures(folder, none).size(), ArtPieces().size());
}

TEST(MenuPicturesOfTheBuild, EveryPictureIsWhereTheGameLooks) {
  MenuArt read;
  EXPECT_TRUE(ReadMenuPictures(MenuPicturesFolder(), read).empty())
      << "the build writes them into " << MenuPicturesFolder();
  EXPECT_EQ(&GetMenuArt(), &GetMenuArt());
}

}  // namespace
}  // namespace outpost::art
