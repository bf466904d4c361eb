/*
 * Keeps only a finder function and asks it again on each Live() call, so no controller pointer is
 * stored here to go stale.
 */
#include "game/monetisation/coin_displays.h"

namespace outpost {

namespace {
CoinDisplays::LiveFinder liveFinder = nullptr;
}  // namespace

CoinDisplays* CoinDisplays::Live() { return liveFinder ? liveFinder() : nullptr; }

void CoinDisplays::SetLiveFinder(LiveFinder finder) { liveFinder = finder; }

}  // namespace outpost
