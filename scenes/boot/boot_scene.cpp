#include "scenes/boot/boot_scene.h"

#include "game/monetisation/ads_script.h"
#include "scenes/common/ui_builder.h"

namespace outpost {

namespace {
const engine::Color kNight{0.04f, 0.05f, 0.07f, 1};
}  // namespace

void BuildBootScene() {
  engine::GameObject* manager = engine::GameObject::Create("AdsManager");
  AdsScript* ads = manager->AddComponent<AdsScript>();
  // The simulated networks serve test ads only, so the build runs in test mode; the
  // production identifiers are kept for a build that talks to a live network.
  ads->isTest = true;
  ads->MainAppId = "sim-app~4815162342";
  ads->MainBannerId = "sim-app~4815162342/2000000001";
  ads->MainInterstitialID = "sim-app~4815162342/2000000002";
  ads->MainAdaptiveBannerId = "sim-app~4815162342/2000000003";
  ads->VidnetId = "4815162";

  engine::GameObject* canvas = ui::Canvas("Canvas");
  ui::Image(canvas, "Background", ui::Place::Stretch(), kNight);
  ui::Label(canvas, "Status", ui::Place::At({0.5f, 0.12f}, {0, 0}, {800, 60}), "Loading...", 36,
            engine::Color{0.7f, 0.72f, 0.75f, 1});
}

}  // namespace outpost
