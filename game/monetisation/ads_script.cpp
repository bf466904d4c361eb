/*
 * Drives banners, an interstitial and a rewarded-video network from one component that stays alive
 * across scenes. A static table describes the thirteen banner slots; the named request, show and
 * hide operations, the reflected fields and the state queries all work from its rows. Awake picks
 * the ad ids, starts the networks, loads the first ads and sets the timer for the next scene, in
 * that order, because the requests read the ids. Interstitials are replaced by a newly requested
 * one after use, and the level operations choose between video and interstitial by what is ready.
 */
#include "game/monetisation/ads_script.h"

#include <array>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "kits/ads/ad_network.h"
#include "kits/ads/vidnet.h"

namespace outpost {

OUTPOST_REGISTER(AdsScript);

// Awake fills this only while it tests false, so the first manager keeps it and later ones see
// themselves as duplicates.
engine::Ref<AdsScript> AdsScript::instance;

namespace {
constexpr float kLoadGameDelay = 1.5f;
enum class SlotSize { Banner, Large, Smart, Adaptive };
}  // namespace

// One row per banner slot. The strings are the names given to the reflector, and the member
// pointers reach the view and the operations of whichever AdsScript they are applied to. Rows hold
// no state, so all instances can share them.
struct AdsScript::Slot {
  const char* field;
  std::unique_ptr<ads::BannerView> AdsScript::*member;
  const char* request;
  void (AdsScript::*requestOp)();
  const char* show;
  void (AdsScript::*showOp)();
  const char* hide;
  void (AdsScript::*hideOp)();
  SlotSize size;
  ads::ScreenPosition position;
};

// The array is built on the first call and lives until the program ends, so the returned span and
// pointers to its rows stay valid.
std::span<const AdsScript::Slot> AdsScript::Slots() {
  using P = ads::ScreenPosition;
  using A = AdsScript;
  // The order of the rows matters: OUTPOST_ADS_SLOT below refers to them by index, 0 to 12. A row
  // inserted at 3 would make RequestTopRightLargeBanner build the new slot's banner unless the
  // indices are moved along with it. Append new rows, or renumber the macro lines.
  static const std::array<Slot, 13> kSlots = {{
      {"SmartBanner", &A::SmartBanner, "RequestSmartBanner", &A::RequestSmartBanner,
       "ShowSmartBanner", &A::ShowSmartBanner, "HideSmartBanner", &A::HideSmartBanner,
       SlotSize::Smart, P::Top},
      {"TopLeftBanner", &A::TopLeftBanner, "RequestTopLeftBanner", &A::RequestTopLeftBanner,
       "ShowTopLeftBanner", &A::ShowTopLeftBanner, "HideTopLeftBanner", &A::HideTopLeftBanner,
       SlotSize::Banner, P::TopLeft},
      {"TopRightBanner", &A::TopRightBanner, "RequestTopRightBanner", &A::RequestTopRightBanner,
       "ShowTopRighttBanner", &A::ShowTopRighttBanner, "HideTopRightBanner", &A::HideTopRightBanner,
       SlotSize::Banner, P::TopRight},
      {"TopRightLargeBanner", &A::TopRightLargeBanner, "RequestTopRightLargeBanner",
       &A::RequestTopRightLargeBanner, "ShowTopRightLargeBanner", &A::ShowTopRightLargeBanner,
       "HideTopRightLargeBanner", &A::HideTopRightLargeBanner, SlotSize::Large, P::TopRight},
      {"TopCenterBanner", &A::TopCenterBanner, "RequestTopCenterBanner", &A::RequestTopCenterBanner,
       "ShowTopCentertBanner", &A::ShowTopCentertBanner, "HideTopCenterBanner",
       &A::HideTopCenterBanner, SlotSize::Banner, P::Top},
      {"BottomLeftBanner", &A::BottomLeftBanner, "RequestBottomLeftBanner",
       &A::RequestBottomLeftBanner, "ShowBottomLeftBanner", &A::ShowBottomLeftBanner,
       "HideBottomLeftBanner", &A::HideBottomLeftBanner, SlotSize::Banner, P::BottomLeft},
      {"BottomLeftLargeBanner", &A::BottomLeftLargeBanner, "RequestBottomLeftLargeBanner",
       &A::RequestBottomLeftLargeBanner, "ShowBottomLeftLargeBanner", &A::ShowBottomLeftLargeBanner,
       "HideBottomLeftLargeBanner", &A::HideBottomLeftLargeBanner, SlotSize::Large, P::BottomLeft},
      {"BottomRightBanner", &A::BottomRightBanner, "RequestBottomRightBanner",
       &A::RequestBottomRightBanner, "ShowBottomRighttBanner", &A::ShowBottomRighttBanner,
       "HideBottomRightBanner", &A::HideBottomRightBanner, SlotSize::Banner, P::BottomRight},
      {"BottomRightLargeBanner", &A::BottomRightLargeBanner, "RequestBottomRightLargeBanner",
       &A::RequestBottomRightLargeBanner, "ShowBottomRightLargeBanner",
       &A::ShowBottomRightLargeBanner, "HideBottomRightLargeBanner", &A::HideBottomRightLargeBanner,
       SlotSize::Large, P::BottomRight},
      {"BottomCenterBanner", &A::BottomCenterBanner, "RequestBottomCenterBanner",
       &A::RequestBottomCenterBanner, "ShowBottomCentertBanner", &A::ShowBottomCentertBanner,
       "HideBottomCenterBanner", &A::HideBottomCenterBanner, SlotSize::Banner, P::Bottom},
      {"TopLeftLargeBanner", &A::TopLeftLargeBanner, "RequestTopLeftLargeBanner",
       &A::RequestTopLeftLargeBanner, "ShowTopLeftLargeBanner", &A::ShowTopLeftLargeBanner,
       "HideTopLeftLargeBanner", &A::HideTopLeftLargeBanner, SlotSize::Large, P::TopLeft},
      {"BottomAdaptiveBanner", &A::BottomAdaptiveBanner, "requestBottomAdaptiveBanner",
       &A::requestBottomAdaptiveBanner, "showBottomAdaptiveBanner", &A::showBottomAdaptiveBanner,
       "hideBottomAdaptiveBanner", &A::hideBottomAdaptiveBanner, SlotSize::Adaptive, P::Bottom},
      {"topAdaptiveBanner", &A::topAdaptiveBanner, "requestTopAdaptiveBanner",
       &A::requestTopAdaptiveBanner, "showTopAdaptiveBanner", &A::showTopAdaptiveBanner,
       "hideTopAdaptiveBanner", &A::hideTopAdaptiveBanner, SlotSize::Adaptive, P::Top},
  }};
  return kSlots;
}

// Compares whole names with case, so "topAdaptiveBanner" is found while "TopAdaptiveBanner" gives
// nullptr.
const AdsScript::Slot* AdsScript::FindSlot(std::string_view field) {
  for (const Slot& s : Slots())
    if (field == s.field) return &s;
  return nullptr;
}

// Publishes the ids as fields, the slots as computed text and the methods as operations. The slot
// entries come from the table, so a new row is published without a change here.
void AdsScript::Reflect(engine::Reflector<AdsScript>& r) {
  r.Static("instance", &instance);
  r.Field("isTest", &AdsScript::isTest);
  r.Field("AppId", &AdsScript::AppId).Field("BannerId", &AdsScript::BannerId);
  r.Field("InterstitialID", &AdsScript::InterstitialID);
  r.Field("AdaptiveBannerId", &AdsScript::AdaptiveBannerId);
  r.Field("MainAppId", &AdsScript::MainAppId).Field("MainBannerId", &AdsScript::MainBannerId);
  r.Field("MainAdaptiveBannerId", &AdsScript::MainAdaptiveBannerId);
  r.Field("MainInterstitialID", &AdsScript::MainInterstitialID);
  r.Field("VidnetId", &AdsScript::VidnetId);
  // Slots read "shown" or "hidden", none while empty; the interstitial its state.
  for (const Slot& s : Slots()) {
    const std::string field = s.field;
    // The name is captured by value because the getter runs long after this loop's string is gone.
    r.Computed(field, [field](const AdsScript& a) {
      const std::string state = a.BannerSlotState(field);
      return state == "empty" ? engine::Value::None() : engine::Value::Text(state);
    });
  }
  // Reads none only before the first request; DestroyInterstitial leaves the object in place, so
  // its own state is reported after that.
  r.Computed("Interstitial", [](const AdsScript& a) {
    return a.Interstitial ? engine::Value::Text(a.Interstitial->State()) : engine::Value::None();
  });

  // Operation names are taken exactly as the row spells them, so callers by name must use that
  // spelling and case.
  for (const Slot& s : Slots())
    r.Op(s.request, s.requestOp).Op(s.show, s.showOp).Op(s.hide, s.hideOp);
  r.Op("LoadAllAds", &AdsScript::LoadAllAds)
      .Op("RequestInterstitial", &AdsScript::RequestInterstitial);
  r.Op("ShowInterstitial", &AdsScript::ShowInterstitial);
  r.Op("showInterstitialOnly", &AdsScript::showInterstitialOnly);
  r.Op("showVidnetOnly", &AdsScript::showVidnetOnly);
  r.Op("showVidnetFirstThenInterstitial", &AdsScript::showVidnetFirstThenInterstitial);
  r.Op("showInterstitialFirstThenShowVidnet", &AdsScript::showInterstitialFirstThenShowVidnet);
  r.Op("LevelComplete", &AdsScript::LevelComplete).Op("LevelFail", &AdsScript::LevelFail);
  r.Op("LevelPause", &AdsScript::LevelPause);
  r.Op("DestroyInterstitial", &AdsScript::DestroyInterstitial).Op("LoadGame", &AdsScript::LoadGame);
  // Result 0 failed, 1 skipped, 2 finished.
  r.Op("HandleShowResult", &AdsScript::HandleShowResultOp);
  // These operations go through HandlerOp, which passes a null sender and default arguments. A
  // handler that starts using its sender must therefore allow for null.
  r.Op("HandleInterstitialLoaded", &AdsScript::HandlerOp<&AdsScript::HandleInterstitialLoaded>);
  r.Op("HandleInterstitialFailedToLoad",
       &AdsScript::HandlerOp<&AdsScript::HandleInterstitialFailedToLoad>);
  r.Op("HandleInterstitialOpened", &AdsScript::HandlerOp<&AdsScript::HandleInterstitialOpened>);
  r.Op("HandleInterstitialClosed", &AdsScript::HandlerOp<&AdsScript::HandleInterstitialClosed>);
  r.Op("HandleInterstitialLeftApplication",
       &AdsScript::HandlerOp<&AdsScript::HandleInterstitialLeftApplication>);
}

// [SECTION] Start-up

void AdsScript::Awake() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    // The manager of the first scene serves the whole run; a second one (the first scene
    // loaded again) removes its object and still runs the start-up below, but what the first
    // one holds is not requested twice.
    duplicate_ = true;
    engine::Log::Write("AdsScript: a manager is already running; this one removes itself");
    engine::Destroy(gameObject());
  }
  // Overwrites the four working ids on either branch, so values entered for them in a scene have
  // no effect; outside test mode the Main fields are the ones to set.
  if (isTest) {
    AppId = ads::kSampleAppId;
    BannerId = ads::kSampleBannerUnitId;
    InterstitialID = ads::kSampleInterstitialUnitId;
    // Relies on BannerId having been set just above: in test mode adaptive slots use the same
    // sample unit as the others.
    AdaptiveBannerId = BannerId;
  } else {
    AppId = MainAppId;
    BannerId = MainBannerId;
    InterstitialID = MainInterstitialID;
    AdaptiveBannerId = MainAdaptiveBannerId;
  }
  ads::AdNetwork::Initialize(AppId);
  // A second set of banners and an interstitial would sit on the networks with no manager
  // left to show or hide them.
  if (!duplicate_) LoadAllAds();
  ads::Vidnet::Initialize(VidnetId, isTest);
  // The hand-over still comes; a removed manager's timers end with its object, so the one
  // that stays keeps the time.
  AdsScript* keeper = duplicate_ ? instance.get() : this;
  // The raw pointer is sound because the timer belongs to the keeper itself and ends with it. If a
  // duplicate wakes 10 s into the run, the first manager loads the scene at 11.5 s.
  keeper->Invoke([keeper] { keeper->LoadGame(); }, kLoadGameDelay);
}

// Only the keeper is carried across scene loads. Without this its views, interstitial and
// callbacks would go with the first scene when LoadGame replaces it.
void AdsScript::Start() {
  if (!duplicate_) engine::DontDestroyOnLoad(gameObject());
}

// Requests the three banners whose places BannerClearance keeps free; a change to this choice
// needs the same change there. The other ten slots stay empty until their own request is called.
void AdsScript::LoadAllAds() {
  RequestBottomRightLargeBanner();
  RequestTopLeftBanner();
  RequestTopRightBanner();
  RequestInterstitial();
}

void AdsScript::LoadGame() { engine::SceneManager::LoadScene(1); }

// [SECTION] Banner slots

void AdsScript::Request(const Slot& s) {
  // A reference to the unique_ptr itself, so the reset and the assignment below act on this
  // component's field.
  std::unique_ptr<ads::BannerView>& slot = this->*s.member;
  // A new request replaces the slot's view; the old one's ad goes with it, so no banner is
  // left on screen that nothing can hide.
  slot.reset();
  // Starts at the standard size, which is why the Banner case has nothing to do.
  ads::BannerSize size = ads::BannerSize::Banner();
  switch (s.size) {
    case SlotSize::Banner:
      break;
    case SlotSize::Large:
      size = ads::BannerSize::MediumRectangle();
      break;
    case SlotSize::Smart:
      size = ads::BannerSize::Smart();
      break;
    case SlotSize::Adaptive:
      // The width is measured at the time of the request. Nothing here measures an existing view
      // again, so fitting a new width takes a new request.
      size = ads::BannerSize::CurrentOrientationAnchoredAdaptive(ads::AdNetwork::FullWidthDp());
      break;
  }
  // Only adaptive slots use the adaptive unit; the Smart slot shares BannerId with the fixed
  // sizes.
  const std::string& unit = s.size == SlotSize::Adaptive ? AdaptiveBannerId : BannerId;
  slot = std::make_unique<ads::BannerView>(unit, size, s.position);
  slot->LoadAd(ads::AdRequest{});
  // Leaves the slot "hidden", so a loaded ad stays off screen until the show operation is called.
  slot->Hide();
}

// Does nothing on an empty slot and does not request one, so a request has to come first.
void AdsScript::Show(const Slot& s) {
  if (auto& slot = this->*s.member) slot->Show();
}

// Keeps the view and its ad, so a later Show needs no new request.
void AdsScript::Hide(const Slot& s) {
  if (auto& slot = this->*s.member) slot->Hide();
}

std::string AdsScript::BannerSlotState(std::string_view slotField) const {
  const Slot* s = FindSlot(slotField);
  if (!s) return {};
  const auto& slot = this->*(s->member);
  if (!slot) return "empty";
  return slot->visible() ? "shown" : "hidden";
}

// Tells whether the name is in the table, not whether a banner has been requested for it.
bool AdsScript::IsBannerSlot(std::string_view slotField) { return FindSlot(slotField) != nullptr; }

// Defines the three public methods of one slot as calls to the shared code with row number index.
// Index 8, for example, makes RequestBottomRightLargeBanner build a Large view at BottomRight. The
// span's operator[] does no promised range check, so index must stay below the number of rows.
#define OUTPOST_ADS_SLOT(index, request, show, hide)     \
  void AdsScript::request() { Request(Slots()[index]); } \
  void AdsScript::show() { Show(Slots()[index]); }       \
  void AdsScript::hide() { Hide(Slots()[index]); }

// Each line must name the methods of the row at its index. The row points to these methods and
// they look the row up again by number, so a mismatch would make one slot's operation drive
// another slot's banner.
OUTPOST_ADS_SLOT(0, RequestSmartBanner, ShowSmartBanner, HideSmartBanner)
OUTPOST_ADS_SLOT(1, RequestTopLeftBanner, ShowTopLeftBanner, HideTopLeftBanner)
OUTPOST_ADS_SLOT(2, RequestTopRightBanner, ShowTopRighttBanner, HideTopRightBanner)
OUTPOST_ADS_SLOT(3, RequestTopRightLargeBanner, ShowTopRightLargeBanner, HideTopRightLargeBanner)
OUTPOST_ADS_SLOT(4, RequestTopCenterBanner, ShowTopCentertBanner, HideTopCenterBanner)
OUTPOST_ADS_SLOT(5, RequestBottomLeftBanner, ShowBottomLeftBanner, HideBottomLeftBanner)
OUTPOST_ADS_SLOT(6, RequestBottomLeftLargeBanner, ShowBottomLeftLargeBanner,
                 HideBottomLeftLargeBanner)
OUTPOST_ADS_SLOT(7, RequestBottomRightBanner, ShowBottomRighttBanner, HideBottomRightBanner)
OUTPOST_ADS_SLOT(8, RequestBottomRightLargeBanner, ShowBottomRightLargeBanner,
                 HideBottomRightLargeBanner)
OUTPOST_ADS_SLOT(9, RequestBottomCenterBanner, ShowBottomCentertBanner, HideBottomCenterBanner)
OUTPOST_ADS_SLOT(10, RequestTopLeftLargeBanner, ShowTopLeftLargeBanner, HideTopLeftLargeBanner)
OUTPOST_ADS_SLOT(11, requestBottomAdaptiveBanner, showBottomAdaptiveBanner,
                 hideBottomAdaptiveBanner)
OUTPOST_ADS_SLOT(12, requestTopAdaptiveBanner, showTopAdaptiveBanner, hideTopAdaptiveBanner)

#undef OUTPOST_ADS_SLOT

// [SECTION] Interstitial

void AdsScript::RequestInterstitial() {
  // The previous interstitial is told to end before its object is released by the assignment
  // below.
  if (Interstitial) Interstitial->Destroy();
  Interstitial = std::make_unique<ads::Interstitial>(InterstitialID);
  // Listeners belong to one interstitial object, so they are added again on every request. They
  // capture this directly, which holds as long as the component that owns the interstitial
  // outlives it.
  Interstitial->onAdLoaded.AddListener(
      [this](ads::Interstitial* s, const ads::AdEventArgs& a) { HandleInterstitialLoaded(s, a); });
  Interstitial->onAdFailedToLoad.AddListener(
      [this](ads::Interstitial* s, const ads::AdEventArgs& a) {
        HandleInterstitialFailedToLoad(s, a);
      });
  Interstitial->onAdOpening.AddListener(
      [this](ads::Interstitial* s, const ads::AdEventArgs& a) { HandleInterstitialOpened(s, a); });
  Interstitial->onAdClosed.AddListener(
      [this](ads::Interstitial* s, const ads::AdEventArgs& a) { HandleInterstitialClosed(s, a); });
  Interstitial->onAdLeavingApplication.AddListener(
      [this](ads::Interstitial* s, const ads::AdEventArgs& a) {
        HandleInterstitialLeftApplication(s, a);
      });
  // Comes last so that a result reported during the call already finds its listeners.
  Interstitial->LoadAd(ads::AdRequest{});
}

// False both when no interstitial exists and when the current one has not loaded, so callers may
// use the pointer once this is true.
bool AdsScript::InterstitialLoaded() const { return Interstitial && Interstitial->IsLoaded(); }

// Requests a new interstitial even when nothing could be shown, which gives a failed load another
// try. showInterstitialOnly differs in exactly this case.
void AdsScript::ShowInterstitial() {
  if (InterstitialLoaded()) Interstitial->Show();
  RequestInterstitial();
}

void AdsScript::showInterstitialOnly() {
  // Returns before the request, so an interstitial that is still loading is left to finish.
  if (!InterstitialLoaded()) return;
  Interstitial->Show();
  RequestInterstitial();
}

void AdsScript::DestroyInterstitial() {
  // The pointer is not cleared, so Interstitial stays non-null until the next request replaces the
  // object.
  if (Interstitial) Interstitial->Destroy();
}

// [SECTION] Rewarded-network chains (the network's default placement)

void AdsScript::showVidnetOnly() {
  // Has no fallback: when no video is ready the call passes without showing anything.
  if (ads::Vidnet::IsReady()) ads::Vidnet::Show();
}

// Shows at most one ad. While a video is ready the interstitial is left untouched for a later
// call; otherwise ShowInterstitial runs, including its new request.
void AdsScript::showVidnetFirstThenInterstitial() {
  if (ads::Vidnet::IsReady()) {
    ads::Vidnet::Show();
    return;
  }
  ShowInterstitial();
}

void AdsScript::showInterstitialFirstThenShowVidnet() {
  ads::ShowOptions options;
  // The result may arrive after this component is gone, so the callback holds a Ref and tests it
  // instead of capturing this.
  options.resultCallback = [self = engine::Ref<AdsScript>(this)](ads::ShowResult r) {
    if (self) self->HandleShowResult(r);
  };
  if (InterstitialLoaded()) {
    Interstitial->Show();
  } else if (ads::Vidnet::IsReady()) {
    // The one Show call here that passes options, so video results from the other chains do not
    // reach HandleShowResult.
    ads::Vidnet::Show(options);
  } else {
    // With neither ad ready no request is made, unlike in ShowInterstitial, and a load in progress
    // goes on.
    return;
  }
  // Reached after a video as well, so the interstitial that was not loaded is requested afresh.
  RequestInterstitial();
}

void AdsScript::LevelComplete() { showVidnetFirstThenInterstitial(); }
void AdsScript::LevelFail() { showVidnetFirstThenInterstitial(); }
// A pause shows a video or nothing; the interstitial fallback is kept for the end of a level.
void AdsScript::LevelPause() { showVidnetOnly(); }

void AdsScript::HandleShowResult(ads::ShowResult result) {
  // A skipped video writes nothing: through the reflected operation, 0 and 2 write the line and 1
  // does not.
  if (result == ads::ShowResult::Finished || result == ads::ShowResult::Failed)
    engine::Log::Write("Loading Screen Switched Off");
}

// [SECTION] Interstitial events: only the opening is written down

void AdsScript::HandleInterstitialLoaded(ads::Interstitial*, const ads::AdEventArgs&) {}
void AdsScript::HandleInterstitialFailedToLoad(ads::Interstitial*, const ads::AdEventArgs&) {}
void AdsScript::HandleInterstitialOpened(ads::Interstitial*, const ads::AdEventArgs&) {
  engine::Log::Write("HandleInterstitialOpened event received");
}
void AdsScript::HandleInterstitialClosed(ads::Interstitial*, const ads::AdEventArgs&) {}
void AdsScript::HandleInterstitialLeftApplication(ads::Interstitial*, const ads::AdEventArgs&) {}

}  // namespace outpost
