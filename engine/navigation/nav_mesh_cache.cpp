/*
 * Turns a tile set into one block of bytes and back, and keeps such blocks in files named by a
 * hash of what the mesh was made from. Save writes what Encode returns; Load reads a file and
 * hands it to Decode, where CheckHeader and then DecodePayload must both agree before the caller's
 * set is touched. Encode and DecodePayload mirror each other field by field, so a change to one
 * needs the same change in the other and a new kVersion. The folder override is state shared by
 * the whole process.
 */
#include "engine/navigation/nav_mesh_cache.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/file_read.h"
#include "engine/core/fnv1a.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_tile_check.h"

namespace engine {
namespace {

// Built on first use, so SetDirectory works even when called during static initialisation. An
// empty string means no override.
std::string& DirectoryOverride() {
  static std::string dir;
  return dir;
}

// Little-endian writer and bounds-checked reader of the payload.
class Writer {
 public:
  explicit Writer(std::vector<unsigned char>& out) : out_(out) {}
  template <class T>
  void Put(const T& v) {
    const size_t at = out_.size();
    out_.resize(at + sizeof(T));
    std::memcpy(out_.data() + at, &v, sizeof(T));
  }
  void PutBytes(const std::vector<unsigned char>& b) {
    out_.insert(out_.end(), b.begin(), b.end());
  }
  // Pads relative to the start of the payload, as Reader::Skip4 does: from a multiple of four, a
  // 10-byte tile takes 4 bytes of size, 10 of data and 2 of padding, so the next size starts at
  // 16.
  void Pad4() {
    while (out_.size() % 4) out_.push_back(0);
  }

 private:
  std::vector<unsigned char>& out_;
};

class Reader {
 public:
  Reader(const unsigned char* p, size_t n) : p_(p), n_(n) {}
  template <class T>
  bool Get(T& v) {
    // at_ never passes n_, so this subtraction cannot wrap, whereas at_ plus a huge count read
    // from the file could. A failed read leaves at_ where it was.
    if (n_ - at_ < sizeof(T)) return false;
    std::memcpy(&v, p_ + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  bool GetBytes(size_t count, std::vector<unsigned char>& out) {
    if (n_ - at_ < count) return false;
    out.assign(p_ + at_, p_ + at_ + count);
    at_ += count;
    return true;
  }
  bool Skip4() {
    // At offset 13 the pad is 3; at 16 the outer remainder turns 4 into 0.
    const size_t pad = (4 - at_ % 4) % 4;
    if (n_ - at_ < pad) return false;
    at_ += pad;
    return true;
  }
  bool done() const { return at_ == n_; }

 private:
  const unsigned char* p_;
  size_t n_;
  size_t at_ = 0;
};

// Copied to and from the file as raw bytes, so the order and width of the fields are the file
// format.
struct Header {
  char magic[8];
  uint32_t version;
  uint32_t headerSize;
  uint64_t key;
  uint64_t payloadLength;
  uint64_t checksum;
};
// 8 + 4 + 4 + 8 + 8 + 8 = 40: the fields fill the struct without padding.
static_assert(sizeof(Header) == NavMeshCache::kHeaderSize);

NavCacheStatus Reject(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return NavCacheStatus::Rejected;
}

// The magic comes first because the other fields mean nothing in a foreign file. The payload
// length must equal the bytes that follow, which catches both a cut-off file and one with a tail:
// a file of 1040 bytes has to announce 1000.
NavCacheStatus CheckHeader(const Header& h, uint64_t key, uint64_t payloadBytes, std::string* why) {
  if (std::memcmp(h.magic, NavMeshCache::kMagic, sizeof h.magic) != 0)
    return Reject(why, "not a navigation mesh cache");
  if (h.version != NavMeshCache::kVersion)
    return Reject(why, "format version " + std::to_string(h.version));
  if (h.headerSize != NavMeshCache::kHeaderSize) return Reject(why, "header size");
  if (h.key != key) return Reject(why, "made for other geometry or settings");
  if (h.payloadLength > NavMeshCache::kMaxPayload || h.payloadLength != payloadBytes)
    return Reject(why, "payload length " + std::to_string(h.payloadLength) + " but " +
                           std::to_string(payloadBytes) + " bytes follow");
  return NavCacheStatus::Loaded;
}

// Works on a local set and moves it to out at the very end, so a rejected payload leaves the
// caller's tiles as they were.
NavCacheStatus DecodePayload(const unsigned char* p, size_t n, uint64_t checksum,
                             NavMeshTileSet& out, std::string* why) {
  if (Fnv1a64::Of(p, n) != checksum) return Reject(why, "checksum mismatch");
  Reader r(p, n);
  NavMeshTileSet set;
  uint32_t count = 0;
  if (!r.Get(set.origin) || !r.Get(set.tileWidth) || !r.Get(set.tileHeight) ||
      !r.Get(set.maxTiles) || !r.Get(set.maxPolys) || !r.Get(count))
    return Reject(why, "payload shorter than its grid");
  // A negative maxTiles is raised to 0 before the cast; cast directly it would become a huge
  // unsigned limit and let any count through.
  if (count == 0 || count > static_cast<uint32_t>(std::max(set.maxTiles, 0)))
    return Reject(why, "tile count");
  set.tiles.resize(count);
  for (auto& tile : set.tiles) {
    uint32_t size = 0;
    if (!r.Get(size) || !r.GetBytes(size, tile) || !r.Skip4())
      return Reject(why, "tile runs past the payload");
  }
  if (!r.done()) return Reject(why, "bytes after the last tile");
  std::string reason;
  // The grid is checked before the tiles because set.maxPolys is an input to each tile's check.
  if (!CheckTileGrid(set, &reason)) return Reject(why, reason);
  for (const auto& tile : set.tiles)
    if (!CheckTileBlob(tile.data(), tile.size(), set.maxPolys, &reason)) return Reject(why, reason);
  out = std::move(set);
  return NavCacheStatus::Loaded;
}

}  // namespace

void NavMeshCache::SetDirectory(std::string dir) { DirectoryOverride() = std::move(dir); }

std::string NavMeshCache::Directory() {
  // The variables below count as unset when they are empty, so the cache never lands in a path
  // relative to the working directory by way of an empty prefix.
  if (!DirectoryOverride().empty()) return DirectoryOverride();
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return (std::filesystem::path(xdg) / Application::folderName() / "navmesh").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (std::filesystem::path(home) / ".cache" / Application::folderName() / "navmesh")
        .string();
  return {};
}

// Every setting that affects the bake must be added here, or a mesh made with its old value would
// be loaded for the new one. The order counts too: swapping two fields changes every key and
// orphans the files already written.
uint64_t NavMeshCache::Key(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
  Fnv1a64 h;
  h.AddValue(kVersion);
  h.AddValue(geometry.Hash());
  for (float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize,
                  s.cellHeight, s.minRegionArea, s.mergeRegionArea, s.maxEdgeLength,
                  s.maxSimplificationError, s.detailSampleDistance, s.detailSampleMaxError})
    h.AddValue(f);
  h.AddValue(s.tileSize);
  return h.value();
}

std::string NavMeshCache::PathFor(uint64_t key) {
  const std::string dir = Directory();
  if (dir.empty()) return {};
  char name[32];
  // Zero-padded to 16 hex digits, so key 255 gives 00000000000000ff.navmesh: 24 characters and the
  // terminator, within the 32 of the buffer.
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
  return (std::filesystem::path(dir) / name).string();
}

std::vector<unsigned char> NavMeshCache::Encode(uint64_t key, const NavMeshTileSet& set) {
  std::vector<unsigned char> payload;
  Writer w(payload);
  w.Put(set.origin);
  w.Put(set.tileWidth);
  w.Put(set.tileHeight);
  w.Put(set.maxTiles);
  w.Put(set.maxPolys);
  w.Put(static_cast<uint32_t>(set.tiles.size()));
  for (const auto& tile : set.tiles) {
    w.Put(static_cast<uint32_t>(tile.size()));
    w.PutBytes(tile);
    w.Pad4();
  }
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof h.magic);
  h.version = kVersion;
  h.headerSize = kHeaderSize;
  h.key = key;
  h.payloadLength = payload.size();
  // Covers the payload alone; the header fields are compared one by one in CheckHeader.
  h.checksum = Fnv1a64::Of(payload.data(), payload.size());
  std::vector<unsigned char> bytes(sizeof h + payload.size());
  std::memcpy(bytes.data(), &h, sizeof h);
  if (!payload.empty()) std::memcpy(bytes.data() + sizeof h, payload.data(), payload.size());
  return bytes;
}

NavCacheStatus NavMeshCache::Decode(const std::vector<unsigned char>& bytes, uint64_t key,
                                    NavMeshTileSet& out, std::string* why) {
  // Must come first: the copy below reads a whole header, and the subtraction after it would wrap
  // on a shorter input.
  if (bytes.size() < kHeaderSize) return Reject(why, "shorter than its header");
  Header h;
  std::memcpy(&h, bytes.data(), sizeof h);
  if (CheckHeader(h, key, bytes.size() - kHeaderSize, why) != NavCacheStatus::Loaded)
    return NavCacheStatus::Rejected;
  return DecodePayload(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize, h.checksum, out,
                       why);
}

NavCacheStatus NavMeshCache::Load(const std::string& path, uint64_t key, NavMeshTileSet& out) {
  if (path.empty()) return NavCacheStatus::Missing;
  // A FIFO or a device under the cache's name would block the scene load: regular files only.
  std::vector<unsigned char> bytes;
  std::string why;
  const FileRead read = ReadRegularFile(path, kHeaderSize + kMaxPayload, bytes, &why);
  if (read == FileRead::kMissing) return NavCacheStatus::Missing;
  const NavCacheStatus status =
      read == FileRead::kRead ? Decode(bytes, key, out, &why) : NavCacheStatus::Rejected;
  if (status != NavCacheStatus::Loaded)
    Log::Warning("navigation: cache file " + path + " rejected (" + why + "); baking again");
  return status;
}

bool NavMeshCache::Save(const std::string& path, uint64_t key, const NavMeshTileSet& set) {
  if (path.empty()) return false;
  std::error_code ec;
  const std::filesystem::path target(path);
  std::filesystem::create_directories(target.parent_path(), ec);
  // The process id keeps two processes that bake the same mesh from writing into one temporary
  // file. It sits beside the target, so the rename stays within one filesystem.
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  const std::vector<unsigned char> bytes = Encode(key, set);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<std::streamsize>(bytes.size()))) {
      Log::Warning("navigation: cannot write cache file " + tmp);
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  // Clears ec on success, so an error left by create_directories is not mistaken for a failed
  // rename; a folder that could not be made shows up when the stream fails to open.
  std::filesystem::rename(tmp, target, ec);
  if (ec) {
    Log::Warning("navigation: cannot write cache file " + path + ": " + ec.message());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
