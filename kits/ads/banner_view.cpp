/*
 * Gives the game a handle on a banner whose state lives in a record shared with the networks. The
 * networks are held weakly, so a view that outlives them still answers its getters, while LoadAd
 * then does nothing.
 */
#include "kits/ads/banner_view.h"

#include "kits/ads/simulated_networks.h"

namespace outpost::ads {

BannerView::BannerView(std::string unitId, BannerSize size, ScreenPosition position) {
  auto networks = SimulatedNetworks::Current();
  networks_ = networks;
  record_ = networks->AddBanner(this, std::move(unitId), size, position);
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&) {
  if (auto n = networks_.lock()) n->LoadBanner(*record_);
}

void BannerView::Show() {
  if (record_->destroyed) return;
  record_->visible = true;
  if (auto n = networks_.lock()) n->Changed();
}

void BannerView::Hide() {
  record_->visible = false;
  if (auto n = networks_.lock()) n->Changed();
}

void BannerView::Destroy() {
  // The networks drop a destroyed record at the end of their next Tick. Clearing owner stops them
  // raising events on a view that may be gone.
  record_->destroyed = true;
  record_->visible = false;
  record_->owner = nullptr;
}

bool BannerView::visible() const { return record_->visible; }
bool BannerView::loaded() const { return record_->load == LoadState::Loaded; }
bool BannerView::destroyed() const { return record_->destroyed; }
const std::string& BannerView::unitId() const { return record_->unitId; }
const BannerSize& BannerView::size() const { return record_->size; }
ScreenPosition BannerView::position() const { return record_->position; }

}  // namespace outpost::ads
