/*
 * Joins a relative file name to a root folder chosen afresh at each call, without checking that
 * the file exists.
 */
#include "scenes/common/asset_path.h"

#include <cstdlib>
#include <filesystem>

namespace outpost {

namespace {
const char* AssetsVariable() {
  // A variable set to an empty string counts as unset, else paths would begin at the file system's
  // root.
  const char* env = std::getenv("OUTPOST_ASSETS");
  return env && *env ? env : nullptr;
}

std::string AssetRoot() {
  if (const char* env = AssetsVariable()) return env;
#ifdef OUTPOST_ASSETS_DIR
  // Skipped when the folder is absent where the program runs.
  if (std::filesystem::is_directory(OUTPOST_ASSETS_DIR)) return OUTPOST_ASSETS_DIR;
#endif
  return "assets";
}

std::string GeneratedRoot() {
  if (const char* env = AssetsVariable()) return env;
#ifdef OUTPOST_GENERATED_ASSETS_DIR
  return OUTPOST_GENERATED_ASSETS_DIR;
#else
  return "assets";
#endif
}
}  // namespace

std::string AssetPath(const std::string& relative) { return AssetRoot() + "/" + relative; }

std::string GeneratedAssetPath(const std::string& relative) {
  return GeneratedRoot() + "/" + relative;
}

}  // namespace outpost
