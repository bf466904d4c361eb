/*
 * Forwards initialisation to the current simulated backend and counts as initialised once that
 * backend holds a non-empty application identifier.
 */
#include "kits/ads/ad_network.h"

#include "kits/ads/ad_types.h"
#include "kits/ads/simulated_networks.h"

namespace outpost::ads {

void AdNetwork::Initialize(const std::string& appId) {
  SimulatedNetworks::Current()->InitializeAdNetwork(appId);
}
bool AdNetwork::initialized() { return !SimulatedNetworks::Current()->appId().empty(); }
int AdNetwork::FullWidthDp() { return ScreenWidthDp(); }

}  // namespace outpost::ads
