#include "kits/ads/ad_service.h"

namespace outpost::ads {

AdService::AdService(AdOptions options)
    : networks_(std::make_shared<SimulatedNetworks>(std::move(options))) {
  networks_->onChanged = [this] { SyncOverlayNow(false); };
}

AdService::~AdService() { networks_->onChanged = nullptr; }

void AdService::SyncOverlayNow(bool mayBuild) {
  // Never while a scene is being built: the overlay's objects must not land in it.
  engine::World* w = engine::World::Current();
  if (w && !w->building() && w->GetSystem<AdService>() == this) overlay_.Sync(networks_, mayBuild);
}

AdService* AdService::Find() {
  engine::World* w = engine::World::Current();
  return w ? w->GetSystem<AdService>() : nullptr;
}

AdService& AdService::Current() {
  if (AdService* s = Find()) return *s;
  engine::World* w = engine::World::Current();
  if (!w) {
    // No world (a test outside one): a service of its own keeps calls harmless.
    static AdService detached{AdOptions{}};
    return detached;
  }
  return *w->AddSystem(std::make_unique<AdService>(AdOptions{}));
}

AdService& AdService::Install(engine::World& w, const AdOptions& options) {
  if (AdService* s = w.GetSystem<AdService>()) {
    s->networks().options() = options;
    return *s;
  }
  AdService* s = w.AddSystem(std::make_unique<AdService>(options));
  s->SyncOverlayNow(true);  // the overlay exists before the first scene
  return *s;
}

void AdService::BeginFrame() { networks_->Tick(); }

void AdService::AfterLateUpdate() { overlay_.Sync(networks_); }

}  // namespace outpost::ads
