/*
 * Passes rewarded-video calls on to the SimulatedNetworks of the current world, looked up afresh
 * on each call, so no state is kept here and a change of world needs no reset. The shorter
 * overloads fill in the default placement or empty options and end in the fullest one.
 */
#include "kits/ads/vidnet.h"

#include "kits/ads/simulated_networks.h"

namespace outpost::ads {

void Vidnet::Initialize(const std::string& gameId, bool testMode) {
  SimulatedNetworks::Current()->InitializeVidnet(gameId, testMode);
}
bool Vidnet::isInitialized() { return SimulatedNetworks::Current()->vidnetInitialized(); }
bool Vidnet::testMode() { return SimulatedNetworks::Current()->vidnetTestMode(); }
bool Vidnet::IsReady() { return IsReady(defaultPlacement()); }
bool Vidnet::IsReady(const std::string& placementId) {
  return SimulatedNetworks::Current()->IsReady(placementId);
}
void Vidnet::Show() { Show(defaultPlacement(), ShowOptions{}); }
void Vidnet::Show(const ShowOptions& options) { Show(defaultPlacement(), options); }
void Vidnet::Show(const std::string& placementId) { Show(placementId, ShowOptions{}); }
void Vidnet::Show(const std::string& placementId, const ShowOptions& options) {
  SimulatedNetworks::Current()->Show(placementId, options.resultCallback);
}
// The reference points into the current world's options, so copy the string to keep it longer than
// them.
const std::string& Vidnet::defaultPlacement() {
  return SimulatedNetworks::Current()->options().defaultPlacement;
}

}  // namespace outpost::ads
