/*
 * Gives the game a handle on a full-screen ad, passing loads and shows to weakly held networks and
 * reading its state from a shared record.
 */
#include "kits/ads/interstitial.h"

#include "kits/ads/simulated_networks.h"

namespace outpost::ads {

Interstitial::Interstitial(std::string unitId) {
  auto networks = SimulatedNetworks::Current();
  networks_ = networks;
  record_ = networks->AddInterstitial(this, std::move(unitId));
}

Interstitial::~Interstitial() { Destroy(); }

void Interstitial::LoadAd(const AdRequest&) {
  if (auto n = networks_.lock()) n->LoadInterstitial(*record_);
}

bool Interstitial::IsLoaded() const {
  return !record_->destroyed && !record_->shown && record_->load == LoadState::Loaded;
}

void Interstitial::Show() {
  if (auto n = networks_.lock()) n->ShowInterstitial(*record_);
}

void Interstitial::Destroy() {
  record_->destroyed = true;
  // Without an owner no further events are raised, yet the networks can keep the record while the
  // ad is on screen.
  record_->owner = nullptr;
}

bool Interstitial::destroyed() const { return record_->destroyed; }

std::string Interstitial::State() const {
  if (record_->destroyed) return "destroyed";
  // Tested before load, which stays Loaded once the ad has been shown.
  if (record_->shown) return "shown";
  switch (record_->load) {
    case LoadState::Idle:
      return "idle";
    case LoadState::Loading:
      return "loading";
    case LoadState::Loaded:
      return "loaded";
    case LoadState::Failed:
      return "failed";
  }
  return "idle";
}

const std::string& Interstitial::unitId() const { return record_->unitId; }

}  // namespace outpost::ads
