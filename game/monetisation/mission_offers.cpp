/*
 * Keeps only a finder function, so Live() gives the controller of the moment, or null before a
 * finder is set.
 */
#include "game/monetisation/mission_offers.h"

namespace outpost {

namespace {
MissionOffers::LiveFinder liveFinder = nullptr;
}  // namespace

MissionOffers* MissionOffers::Live() { return liveFinder ? liveFinder() : nullptr; }

void MissionOffers::SetLiveFinder(LiveFinder finder) { liveFinder = finder; }

}  // namespace outpost
