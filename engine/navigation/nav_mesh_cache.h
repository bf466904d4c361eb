// NavMeshCache: baked meshes on disk, keyed by a hash of the geometry and the settings, so a
// scene loads without baking again. A file is a fixed header (magic, version, key, payload
// length, payload checksum) and the tile set; every field and every tile is checked before
// Detour sees a byte, and a damaged or foreign file is reported in one line and never used.
// Files are written to a temporary name and renamed, so a reader never sees half a file.
// Leans on core/fnv1a.h, nav_tile_check.h and the filesystem.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_settings.h"
#include "engine/navigation/nav_tile_set.h"

namespace engine {

enum class NavCacheStatus { Loaded, Missing, Rejected };

class NavMeshCache {
 public:
  static constexpr char kMagic[8] = {'O', 'P', 'N', 'A', 'V', 'M', 'S', 'H'};
  static constexpr uint32_t kVersion = 1;
  static constexpr size_t kHeaderSize = 40;
  static constexpr uint64_t kMaxPayload = 256ull << 20;

  // Folder of the cache files: the one set here, else $XDG_CACHE_HOME/<app>/navmesh, else
  // ~/.cache/<app>/navmesh (<app>: Application::folderName()); empty (no caching) when none
  // can be named.
  static void SetDirectory(std::string dir);
  static std::string Directory();

  static uint64_t Key(const NavGeometry& geometry, const NavMeshBuildSettings& settings);
  static std::string PathFor(uint64_t key);  // in Directory()

  // Missing is silent; Rejected logs one line naming the file and the reason.
  static NavCacheStatus Load(const std::string& path, uint64_t key, NavMeshTileSet& out);
  // False (with a log line) when the file cannot be written.
  static bool Save(const std::string& path, uint64_t key, const NavMeshTileSet& tiles);

  // The file's bytes, and their check (Rejected carries the reason in why).
  static std::vector<unsigned char> Encode(uint64_t key, const NavMeshTileSet& tiles);
  static NavCacheStatus Decode(const std::vector<unsigned char>& bytes, uint64_t key,
                               NavMeshTileSet& out, std::string* why);
};

}  // namespace engine
