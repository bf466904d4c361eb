#include "scenes/common/asset_path.h"

#include <cstdlib>
#include <filesystem>

namespace outpost {

namespace {
std::string AssetRoot() {
  if (const char* env = std::getenv("OUTPOST_ASSETS"); env && *env) return env;
#ifdef OUTPOST_ASSETS_DIR
  if (std::filesystem::is_directory(OUTPOST_ASSETS_DIR)) return OUTPOST_ASSETS_DIR;
#endif
  return "assets";
}
}  // namespace

std::string AssetPath(const std::string& relative) { return AssetRoot() + "/" + relative; }

}  // namespace outpost
