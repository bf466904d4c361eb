// Fuzzing the cache loader: thousands of damaged and foreign files. None may crash it and
// none may be taken: each must come back rejected with the output untouched, and through
// the surface the mesh must be baked again.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/fnv1a.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_data.h"
#include "nav_test_support.h"

namespace engine::navtest {
namespace {

using Bytes = std::vector<unsigned char>;
constexpr uint64_t kKey = 0x5eed5eed12345678ull;

class NavCacheFuzzTest : public NavFixture {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    soup_ = FloorWithBlock();
    NavMeshBuildSettings settings;
    settings.tileSize = 64;  // several tiles, so there are tile boundaries to cut at
    ASSERT_TRUE(NavMeshBuilder::Bake({soup_.vertices, soup_.indices}, settings, tiles_));
    ASSERT_GE(tiles_.tiles.size(), 4u);
    good_ = NavMeshCache::Encode(kKey, tiles_);
    NavMeshTileSet back;
    ASSERT_EQ(NavMeshCache::Decode(good_, kKey, back, nullptr), NavCacheStatus::Loaded);
  }

  // Rejected, and nothing written to the output.
  ::testing::AssertionResult Refused(const Bytes& bytes, const std::string& what) {
    NavMeshTileSet out;
    out.maxTiles = -7;
    std::string why;
    const NavCacheStatus status = NavMeshCache::Decode(bytes, kKey, out, &why);
    if (status != NavCacheStatus::Rejected)
      return ::testing::AssertionFailure() << what << " was read";
    if (out.maxTiles != -7 || !out.tiles.empty())
      return ::testing::AssertionFailure() << what << " wrote output";
    if (why.empty()) return ::testing::AssertionFailure() << what << " gave no reason";
    ++refused_;
    return ::testing::AssertionSuccess();
  }

  // Offsets where the file's parts begin and end: header fields, grid, each tile's size
  // field, body and padding.
  std::vector<size_t> Boundaries() const {
    std::vector<size_t> b = {0, 8, 12, 16, 24, 32, 40};
    size_t at = NavMeshCache::kHeaderSize + 32;
    b.push_back(at);
    for (const auto& tile : tiles_.tiles) {
      b.push_back(at + 4);
      b.push_back(at + 4 + 100);  // inside the tile header
      at += 4 + tile.size();
      b.push_back(at);
      at = (at + 3) & ~size_t{3};
      b.push_back(at);
    }
    b.push_back(good_.size());
    return b;
  }

  Soup soup_;
  NavMeshTileSet tiles_;
  Bytes good_;
  int refused_ = 0;
  std::mt19937_64 rng_{20240611};
};

TEST_F(NavCacheFuzzTest, RandomBitFlipsAreAllRefused) {
  std::uniform_int_distribution<size_t> pos(0, good_.size() - 1);
  std::uniform_int_distribution<int> bits(1, 8), bit(0, 7);
  for (int i = 0; i < 3000; ++i) {
    Bytes b = good_;
    const int n = bits(rng_);
    for (int k = 0; k < n; ++k) b[pos(rng_)] ^= static_cast<unsigned char>(1 << bit(rng_));
    if (b == good_) continue;  // two flips of one bit undid each other
    ASSERT_TRUE(Refused(b, "bit flips #" + std::to_string(i)));
  }
  EXPECT_GT(refused_, 2900);
}

TEST_F(NavCacheFuzzTest, TruncationsAndExtensionsAtEveryBoundaryAreRefused) {
  std::vector<size_t> cuts;
  for (size_t c : Boundaries())
    for (long d = -5; d <= 5; ++d)
      if (static_cast<long>(c) + d >= 0 &&
          static_cast<long>(c) + d < static_cast<long>(good_.size()))
        cuts.push_back(static_cast<size_t>(static_cast<long>(c) + d));
  for (size_t c = 0; c < good_.size(); c += 37) cuts.push_back(c);
  for (size_t cut : cuts) {
    const Bytes b(good_.begin(), good_.begin() + static_cast<long>(cut));
    ASSERT_TRUE(Refused(b, "cut at " + std::to_string(cut)));
  }
  for (size_t extra : {1, 3, 4, 1000}) {
    Bytes b = good_;
    b.resize(b.size() + extra, 0);
    ASSERT_TRUE(Refused(b, "extended by " + std::to_string(extra)));
  }
  EXPECT_GT(refused_, 500);
}

TEST_F(NavCacheFuzzTest, OverwrittenHeaderFieldsAreRefused) {
  struct Field {
    size_t at, size;
  };
  const Field fields[] = {{0, 8}, {8, 4}, {12, 4}, {16, 8}, {24, 8}, {32, 8}};
  const uint64_t payload = good_.size() - NavMeshCache::kHeaderSize;
  const uint64_t values[] = {0,           1,           ~0ull,
                             1ull << 63,  1ull << 32,  (1ull << 32) + payload,
                             payload + 1, payload - 1, 0x4f504e41564d5348ull};
  for (const Field& f : fields)
    for (uint64_t v : values) {
      Bytes b = good_;
      std::memcpy(b.data() + f.at, &v, f.size);
      if (b == good_) continue;
      ASSERT_TRUE(Refused(b, "header field at " + std::to_string(f.at)));
    }
  for (int i = 0; i < 300; ++i) {
    Bytes b = good_;
    for (size_t k = 0; k < NavMeshCache::kHeaderSize; ++k)
      if (rng_() % 4 == 0) b[k] = static_cast<unsigned char>(rng_());
    if (b == good_) continue;
    ASSERT_TRUE(Refused(b, "scrambled header #" + std::to_string(i)));
  }
}

TEST_F(NavCacheFuzzTest, OverwrittenPayloadRangesAreRefused) {
  std::uniform_int_distribution<size_t> start(NavMeshCache::kHeaderSize, good_.size() - 1);
  std::uniform_int_distribution<size_t> len(1, 256);
  for (int i = 0; i < 2000; ++i) {
    Bytes b = good_;
    const size_t s = start(rng_);
    const size_t e = std::min(b.size(), s + len(rng_));
    const int mode = i % 3;
    for (size_t k = s; k < e; ++k)
      b[k] = mode == 0 ? 0 : mode == 1 ? 0xff : static_cast<unsigned char>(rng_());
    if (b == good_) continue;
    ASSERT_TRUE(Refused(b, "payload overwrite #" + std::to_string(i)));
  }
}

TEST_F(NavCacheFuzzTest, EmptyTinyAndForeignFilesAreRefused) {
  for (size_t n = 0; n < NavMeshCache::kHeaderSize + 8; ++n) {
    ASSERT_TRUE(Refused(Bytes(n, 0), "zeros of " + std::to_string(n)));
    ASSERT_TRUE(Refused(Bytes(good_.begin(), good_.begin() + static_cast<long>(n)),
                        "prefix of " + std::to_string(n)));
  }
  for (size_t n : {1ul, 7ul, 40ul, 41ul, 4096ul, good_.size(), 200000ul}) {
    Bytes noise(n);
    for (auto& c : noise) c = static_cast<unsigned char>(rng_());
    ASSERT_TRUE(Refused(noise, "noise of " + std::to_string(n)));
    Bytes magicThenNoise = noise;
    if (n >= 8) std::memcpy(magicThenNoise.data(), NavMeshCache::kMagic, 8);
    ASSERT_TRUE(Refused(magicThenNoise, "magic then noise of " + std::to_string(n)));
  }
  const std::string text = "solid mesh\n  facet normal 0 1 0\n    outer loop\n";
  ASSERT_TRUE(Refused(Bytes(text.begin(), text.end()), "text"));
  std::ifstream self("/proc/self/exe", std::ios::binary);
  Bytes program(65536);
  self.read(reinterpret_cast<char*>(program.data()), static_cast<std::streamsize>(program.size()));
  program.resize(static_cast<size_t>(self.gcount()));
  ASSERT_TRUE(Refused(program, "a program"));
  // A sound file made for some other geometry.
  ASSERT_TRUE(Refused(NavMeshCache::Encode(kKey + 1, tiles_), "another key's file"));
  // Each tile replaced by a copy of another one: a good checksum, but not this mesh's layout.
  NavMeshTileSet twins = tiles_;
  twins.tiles[1] = twins.tiles[0];
  Bytes twinBytes = NavMeshCache::Encode(kKey, twins);
  NavMeshTileSet out;
  ASSERT_EQ(NavMeshCache::Decode(twinBytes, kKey, out, nullptr), NavCacheStatus::Loaded);
  EXPECT_EQ(NavMeshData::Create(out, {}), nullptr);  // Detour refuses two tiles in one place
}

// A forged file with a checksum that matches its damage gets past the checksum; the tile
// checks must still keep Detour from reading out of bounds (this is what the sanitizer run
// of this test is for). Whatever gets through must load and answer queries safely.
TEST_F(NavCacheFuzzTest, ForgedChecksumsNeverCrashTheLoader) {
  std::uniform_int_distribution<size_t> pos(NavMeshCache::kHeaderSize + 32, good_.size() - 1);
  int loaded = 0, refused = 0;
  for (int i = 0; i < 1500; ++i) {
    Bytes b = good_;
    const int n = 1 + static_cast<int>(rng_() % 6);
    for (int k = 0; k < n; ++k) {
      const size_t at = pos(rng_);
      b[at] = i % 2 ? static_cast<unsigned char>(rng_())
                    : static_cast<unsigned char>(b[at] ^ (1u << (rng_() % 8)));
    }
    const uint64_t sum =
        Fnv1a64::Of(b.data() + NavMeshCache::kHeaderSize, b.size() - NavMeshCache::kHeaderSize);
    std::memcpy(b.data() + 32, &sum, 8);
    NavMeshTileSet out;
    if (NavMeshCache::Decode(b, kKey, out, nullptr) != NavCacheStatus::Loaded) {
      ++refused;
      continue;
    }
    ++loaded;
    auto data = NavMeshData::Create(out, {});
    if (!data) continue;
    NavMeshHit hit;
    NavMeshPath path;
    NavMesh::SamplePosition(*data, {10, 0, 10}, hit, 2, NavMesh::AllAreas);
    NavMesh::CalculatePath(*data, {-10, 0, -10}, {10, 0, 10}, NavMesh::AllAreas, path);
    NavMesh::Raycast(*data, {-10, 0, 0}, {10, 0, 0}, hit, NavMesh::AllAreas);
  }
  EXPECT_EQ(loaded + refused, 1500);
  EXPECT_GT(refused, 0);
}

// The same damage on disk, through the surface: every file named in the log, every mesh
// baked again, and the file put right.
TEST_F(NavCacheFuzzTest, DamagedFilesOnDiskAreRebuiltByTheSurface) {
  const NavGeometry geometry{soup_.vertices, soup_.indices};
  const std::string path = NavMeshCache::PathFor(NavMeshCache::Key(geometry, {}));
  ASSERT_EQ(Surface(soup_, true)->lastBuildSource(), NavMeshSource::Baked);
  const Bytes real = [&] {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  const uint64_t payload = real.size() - NavMeshCache::kHeaderSize;
  std::vector<Bytes> damaged;
  damaged.push_back({});
  damaged.push_back(Bytes(real.begin(), real.begin() + 20));
  damaged.push_back(Bytes(real.begin(), real.end() - 1));
  for (uint64_t huge : std::initializer_list<uint64_t>{~0ull, 1ull << 40, payload + 1}) {
    Bytes b = real;
    std::memcpy(b.data() + 24, &huge, 8);
    damaged.push_back(b);
  }
  for (int i = 0; i < 40; ++i) {
    Bytes b = real;
    b[rng_() % b.size()] ^= static_cast<unsigned char>(1 << (rng_() % 8));
    damaged.push_back(b);
  }
  const long long bakes = NavMeshBuilder::bakeCount();
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE("file " + std::to_string(i));
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(damaged[i].data()),
                static_cast<std::streamsize>(damaged[i].size()));
    }
    Log::Clear();
    FreshWorld();
    NavMeshSurface* s = Surface(soup_, true);
    EXPECT_EQ(s->lastBuildSource(), NavMeshSource::Baked);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find(path), std::string::npos);
  }
  EXPECT_EQ(NavMeshBuilder::bakeCount(), bakes + static_cast<long long>(damaged.size()));
  // A directory where the file should be is reported too, not read.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  Log::Clear();
  FreshWorld();
  EXPECT_EQ(Surface(soup_, true)->lastBuildSource(), NavMeshSource::Baked);
  EXPECT_TRUE(Log::Contains(path));
}

}  // namespace
}  // namespace engine::navtest
