// The ad network's entry points: initialisation with an application identifier and the
// sample identifiers it publishes for test mode (they always serve test ads). Leans on
// simulated_networks.h.
#pragma once

#include <string>
#include <string_view>

namespace outpost::ads {

inline constexpr std::string_view kSampleAppId = "sim-app~0000000000";
inline constexpr std::string_view kSampleBannerUnitId = "sim-app~0000000000/1000000001";
inline constexpr std::string_view kSampleInterstitialUnitId = "sim-app~0000000000/1000000002";

class AdNetwork {
 public:
  static void Initialize(const std::string& appId);
  static bool initialized();
  // The screen's full width in dp, for adaptive banners.
  static int FullWidthDp();
};

}  // namespace outpost::ads
