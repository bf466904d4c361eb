// The on-disk cache of baked meshes: round trips, keys, and damaged files being rebuilt.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "nav_test_support.h"
#include "tests/support/scoped_app_name.h"

namespace engine::navtest {
namespace {

// The tests build surfaces through the cache in the fixture's private folder, then look at how a
// second build behaves. Rebuild swaps in a new world and builds with the cache on, so
// lastBuildSource and the bake counter show whether the mesh came from disk. PathOf works out the
// file a given soup and settings use, which lets a test damage, replace or block that file between
// two builds. Expected bake counts are relative to a value read inside the same test.
class NavCacheTest : public NavFixture {
 protected:
  // A fresh world (as after a restart) building the same surface with the cache on.
  NavMeshSurface* Rebuild(const Soup& soup, NavMeshBuildSettings settings = {}) {
    FreshWorld();
    return Surface(soup, true, settings);
  }
  static std::vector<unsigned char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream-buffer iterators take the bytes as they are, skipping no whitespace, and a file that
    // cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteAll(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  static std::string PathOf(const Soup& soup, NavMeshBuildSettings settings = {}) {
    // The name comes from a key over both geometry and settings, so pass the same settings the
    // surface was built with or the path will be another file's.
    return NavMeshCache::PathFor(NavMeshCache::Key({soup.vertices, soup.indices}, settings));
  }
};

TEST_F(NavCacheTest, SecondLoadComesFromTheCacheWithoutBaking) {
  const Soup soup = FloorWithBlock();
  const long long bakes = NavMeshBuilder::bakeCount();
  NavMeshSurface* first = Surface(soup, true);
  EXPECT_EQ(first->lastBuildSource(), NavMeshSource::Baked);
  EXPECT_EQ(NavMeshBuilder::bakeCount(), bakes + 1);
  const std::string path = PathOf(soup);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(cacheDir_));
  NavMeshPath baked;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, baked));
  // The count is copied out now because Rebuild destroys the world that first was created in.
  const int polys = first->data()->polygonCount();

  NavMeshSurface* second = Rebuild(soup);
  EXPECT_EQ(second->lastBuildSource(), NavMeshSource::Cache);
  EXPECT_EQ(NavMeshBuilder::bakeCount(), bakes + 1);
  EXPECT_EQ(second->data()->polygonCount(), polys);
  NavMeshPath loaded;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, loaded));
  ASSERT_EQ(loaded.corners.size(), baked.corners.size());
  // Exact equality is fair here: the cache keeps the tile bytes unchanged, so both meshes give the
  // same floats.
  for (size_t i = 0; i < loaded.corners.size(); ++i) EXPECT_EQ(loaded.corners[i], baked.corners[i]);
  // The log was cleared in SetUp, so this covers both builds: neither a missing cache file nor a
  // successful load may write a line.
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(NavCacheTest, OtherGeometryOrSettingsBakeAnew) {
  const Soup soup = FloorWithBlock();
  Surface(soup, true);
  const long long bakes = NavMeshBuilder::bakeCount();
  NavMeshBuildSettings wider;
  wider.agentRadius = 0.8f;
  EXPECT_EQ(Rebuild(soup, wider)->lastBuildSource(), NavMeshSource::Baked);
  Soup moved = soup;
  // Only a coordinate changes, not a count: the last vertex is the box corner at (-2, 0, -6),
  // which moves to x = -1.5. The key must therefore depend on vertex values.
  moved.vertices.back().x += 0.5f;
  EXPECT_EQ(Rebuild(moved)->lastBuildSource(), NavMeshSource::Baked);
  // The counter was read after the first build, so the two extra bakes are the wider agent and the
  // moved corner.
  EXPECT_EQ(NavMeshBuilder::bakeCount(), bakes + 2);
  EXPECT_NE(PathOf(soup), PathOf(moved));
  EXPECT_NE(PathOf(soup), PathOf(soup, wider));
  // Each keeps its own file.
  EXPECT_EQ(Rebuild(soup)->lastBuildSource(), NavMeshSource::Cache);
  EXPECT_EQ(Rebuild(soup, wider)->lastBuildSource(), NavMeshSource::Cache);
}

TEST_F(NavCacheTest, WithoutTheCacheNothingIsReadOrWritten) {
  const Soup soup = FloorWithBlock();
  Surface(soup, false);
  EXPECT_TRUE(std::filesystem::is_empty(cacheDir_));
  // Puts a usable file in place, so the last build bakes because its cache is off and not because
  // there was nothing to load.
  Surface(soup, true);
  // Rebuild won't do here, as it always turns the cache on.
  FreshWorld();
  EXPECT_EQ(Surface(soup, false)->lastBuildSource(), NavMeshSource::Baked);
}

TEST_F(NavCacheTest, ADamagedFileIsNamedInOneLineRebuiltAndRewritten) {
  const Soup soup = FloorWithBlock();
  Surface(soup, true);
  const std::string path = PathOf(soup);
  std::vector<unsigned char> bytes = ReadAll(path);
  // XOR flips one bit, so the byte is sure to change while the file's length stays the same.
  bytes[bytes.size() / 2] ^= 0x10;
  WriteAll(path, bytes);
  Log::Clear();
  const long long bakes = NavMeshBuilder::bakeCount();
  NavMeshSurface* again = Rebuild(soup);
  EXPECT_EQ(again->lastBuildSource(), NavMeshSource::Baked);
  EXPECT_EQ(NavMeshBuilder::bakeCount(), bakes + 1);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].find(path), std::string::npos);
  EXPECT_NE(Log::Lines()[0].find("checksum"), std::string::npos);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({10, 0, 10}, hit, 1, NavMesh::AllAreas));
  // The rebuilt mesh replaced the damaged file.
  EXPECT_EQ(Rebuild(soup)->lastBuildSource(), NavMeshSource::Cache);
}

TEST_F(NavCacheTest, AFileForOtherGeometryUnderThisNameIsRefused) {
  const Soup a = FloorWithBlock();
  Soup b;
  b.Floor(30);
  Surface(a, true);
  Surface(b, true);
  // The copied file is intact and its checksum matches; only the key stored in it belongs to b, so
  // the key has to be compared as well.
  std::filesystem::copy_file(PathOf(b), PathOf(a),
                             std::filesystem::copy_options::overwrite_existing);
  Log::Clear();
  EXPECT_EQ(Rebuild(a)->lastBuildSource(), NavMeshSource::Baked);
  EXPECT_TRUE(Log::Contains("other geometry"));
  NavMeshHit hit;
  // The nearest floor of a is 2 m away at the block's sides, beyond the 1 m search, while b has
  // open floor 1 m below this point. A hit would mean b's mesh had been loaded.
  EXPECT_FALSE(
      NavMesh::SamplePosition({0, 1, 0}, hit, 1, NavMesh::AllAreas));  // the block is there
}

// A FIFO under the cache's name would block the scene load for ever; a folder cannot be read.
TEST_F(NavCacheTest, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  const Soup soup = FloorWithBlock();
  const std::string path = PathOf(soup);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(Rebuild(soup)->lastBuildSource(), NavMeshSource::Baked);
  EXPECT_TRUE(Log::Contains("not a regular file"));
  // The name must be free before a directory can be created under it.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  Log::Clear();
  EXPECT_EQ(Rebuild(soup)->lastBuildSource(), NavMeshSource::Baked);
  EXPECT_TRUE(Log::Contains("not a regular file"));
}

TEST_F(NavCacheTest, EncodeDecodeKeepsEveryTileByte) {
  const Soup soup = FloorWithBlock();
  NavMeshTileSet tiles;
  ASSERT_TRUE(NavMeshBuilder::Bake({soup.vertices, soup.indices}, {}, tiles));
  const std::vector<unsigned char> bytes = NavMeshCache::Encode(42, tiles);
  NavMeshTileSet back;
  std::string why;
  ASSERT_EQ(NavMeshCache::Decode(bytes, 42, back, &why), NavCacheStatus::Loaded) << why;
  EXPECT_EQ(back.tiles, tiles.tiles);
  EXPECT_EQ(back.maxTiles, tiles.maxTiles);
  EXPECT_EQ(back.maxPolys, tiles.maxPolys);
  EXPECT_EQ(back.tileWidth, tiles.tileWidth);
  // The same intact bytes are turned down when the expected key differs by one.
  EXPECT_EQ(NavMeshCache::Decode(bytes, 43, back, &why), NavCacheStatus::Rejected);
}

TEST_F(NavCacheTest, TheDefaultFolderFollowsTheUsualCachePlaces) {
  NavMeshCache::SetDirectory("");
  engine::test::ScopedAppName app("Field Test");
  const char* oldXdg = std::getenv("XDG_CACHE_HOME");
  // The value is copied because setenv may invalidate the pointer getenv returned; after this,
  // oldXdg only tells whether the variable was set.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
  // The app name turns into a folder name: "Field Test" becomes field-test.
  EXPECT_EQ(NavMeshCache::Directory(), "/somewhere/cache/field-test/navmesh");
  unsetenv("XDG_CACHE_HOME");
  if (const char* home = std::getenv("HOME")) {
    EXPECT_EQ(NavMeshCache::Directory(), std::string(home) + "/.cache/field-test/navmesh");
  }
  // If the variable was not set at the start, the unsetenv above has already left it that way.
  if (oldXdg) setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
  NavMeshCache::SetDirectory(cacheDir_);
  EXPECT_EQ(NavMeshCache::Directory(), cacheDir_);
}

}  // namespace
}  // namespace engine::navtest
