// Vidnet: the rewarded-video network as the game calls it. Initialise once with the game's
// identifier; ask whether a placement has a video ready; show it, optionally with a callback
// that hears how it ended (finished, skipped or failed). Calls without a placement use the
// network's default placement. Leans on simulated_networks.h.
#pragma once

#include <functional>
#include <string>

#include "kits/ads/ad_types.h"

namespace outpost::ads {

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class Vidnet {
 public:
  static void Initialize(const std::string& gameId, bool testMode);
  static bool isInitialized();
  static bool testMode();
  static bool IsReady();
  static bool IsReady(const std::string& placementId);
  static void Show();
  static void Show(const ShowOptions& options);
  static void Show(const std::string& placementId);
  static void Show(const std::string& placementId, const ShowOptions& options);
  static const std::string& defaultPlacement();
};

}  // namespace outpost::ads
