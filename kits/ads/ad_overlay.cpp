/*
 * Shows the simulated ads as a user interface above the game. Sync is the way in: it builds the
 * canvas when needed, then copies the state of banners, interstitial and video from
 * SimulatedNetworks into the widgets. Taps go the other way and merely call the networks; the
 * panels change at the next Sync. The interstitial and video panels are built once and hidden,
 * while banner boxes come and go with their banners.
 */
#include "kits/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "kits/ads/simulated_networks.h"

namespace outpost::ads {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

const Color kInk{0.08f, 0.09f, 0.12f, 1};
const Color kFrame{0.45f, 0.5f, 0.58f, 1};
const Color kPaper{0.98f, 0.96f, 0.88f, 1};
const Color kBadge{1.0f, 0.78f, 0.1f, 1};
const Color kShade{0.03f, 0.04f, 0.07f, 0.97f};
const Color kAction{0.16f, 0.45f, 0.85f, 1};

// The cast is unchecked, so pass just objects created with a RectTransform, as Node and Build do.
RectTransform* Rt(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }

// With equal anchors, size is the actual size. With anchors apart it is added to the anchored
// span, so a width of -40 across a 620 wide card gives 580. A null parent makes a top-level
// object.
GameObject* Node(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                 Vector2 pivot, Vector2 pos, Vector2 size) {
  GameObject* g =
      GameObject::CreateWith<RectTransform>(name, parent ? parent->transform() : nullptr);
  g->layer = 5;
  RectTransform* r = Rt(g);
  r->SetAnchors(anchorMin, anchorMax);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return g;
}

GameObject* Stretch(GameObject* parent, const std::string& name, float inset = 0) {
  // An inset of 2 becomes a size delta of -4, which leaves 2 units free on each side.
  return Node(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

engine::Image* Fill(GameObject* g, Color c, bool takesTaps) {
  auto* img = g->AddComponent<engine::Image>();
  img->color = c;
  img->raycastTarget = takesTaps;
  return img;
}

engine::Text* Caption(GameObject* g, const std::string& text, int size, Color c,
                      engine::FontStyle style = engine::FontStyle::Normal,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  auto* t = g->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = c;
  t->fontStyle = style;
  t->alignment = align;
  // Text lets taps through, so a tap on a caption reaches the button behind it.
  t->raycastTarget = false;
  return t;
}

engine::Button* ActionButton(GameObject* parent, const std::string& name, Vector2 anchor,
                             Vector2 pivot, Vector2 pos, Vector2 size, const std::string& caption,
                             Color color, std::function<void()> onClick) {
  // One anchor serves as both minimum and maximum, which keeps the button at a fixed size whatever
  // its parent's.
  GameObject* g = Node(parent, name, anchor, anchor, pivot, pos, size);
  engine::Image* bg = Fill(g, color, true);
  auto* b = g->AddComponent<engine::Button>();
  b->targetGraphic = bg;
  b->onClick.AddListener(std::move(onClick));
  // The caption scales with the button: a height of 72 gives font size 32, and 80 gives 36.
  Caption(Stretch(g, "Text"), caption, static_cast<int>(size.y * 0.45f), Color::white,
          engine::FontStyle::Bold);
  return b;
}

std::string BannerCaption(const BannerRecord& b, const BannerSize& s) {
  const std::string who = SimulatedNetworks::IsSampleUnit(b.unitId) ? "Test ad" : "Ad";
  const std::string dims = std::to_string(s.width) + "x" + std::to_string(s.height);
  switch (s.kind) {
    case BannerSize::Kind::MediumRectangle:
      return who + "\n" + dims + "\nmedium rectangle";
    case BannerSize::Kind::Smart:
      return who + "  |  smart banner " + dims;
    case BannerSize::Kind::AnchoredAdaptive:
      return who + "  |  adaptive banner " + dims;
    case BannerSize::Kind::Banner:
      // The plain banner shares the single-line caption after the switch, which also covers any
      // other kind.
      break;
  }
  return who + "  |  " + dims;
}

}  // namespace

void AdOverlay::Build(const std::shared_ptr<SimulatedNetworks>& networks) {
  networks_ = networks;
  // Old entries point at boxes under the previous root, which Sync destroys before it builds
  // again.
  boxes_.clear();
  GameObject* root = GameObject::CreateWith<RectTransform>("AdsOverlay");
  root->layer = 5;
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  // Together with the scale factor that Sync sets, this makes one interface unit one dp, so dp
  // rectangles can be used directly.
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
  // The overlay outlives scene changes, so an ad on screen is not lost when a level loads.
  engine::DontDestroyOnLoad(root);
  root_ = root;
  scaler_ = scaler;
  banners_ = Stretch(root, "Banners");
  // Tap handlers hold the networks weakly: the overlay does not keep them alive, and a tap after
  // they are gone does nothing.
  std::weak_ptr<SimulatedNetworks> weak = networks;

  // Interstitial: the whole screen, a card in the middle, Close at the top right.
  GameObject* inter = Stretch(root, "Interstitial");
  // Covers the screen and takes taps, so they do not reach the interface underneath.
  Fill(inter, kShade, true);
  GameObject* card =
      Node(inter, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 380});
  Fill(card, kPaper, true);
  // Anchor and pivot share the top left corner, so (16, -16) reads as an inset to the right and
  // down.
  GameObject* badge = Node(card, "Badge", {0, 1}, {0, 1}, {0, 1}, {16, -16}, {64, 40});
  Fill(badge, kBadge, false);
  Caption(Stretch(badge, "Text"), "AD", 24, kInk, engine::FontStyle::Bold);
  Caption(Node(card, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {-40, 60}),
          "Interstitial test ad", 36, kInk, engine::FontStyle::Bold);
  interstitialUnit_ = Caption(Node(card, "Unit", {0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {-40, 40}),
                              "", 18, Color{0.3f, 0.3f, 0.35f, 1});
  ActionButton(card, "Visit", {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 72}, "Visit advertiser", kAction,
               [weak] {
                 if (auto n = weak.lock()) n->VisitAdvertiser();
               });
  ActionButton(inter, "Close", {1, 1}, {1, 1}, {-24, -24}, {180, 80}, "Close  X",
               Color{0.75f, 0.15f, 0.15f, 1}, [weak] {
                 if (auto n = weak.lock()) n->CloseInterstitial();
               });
  // Starts hidden; SyncInterstitial shows it while the networks report an ad.
  inter->SetActive(false);
  interstitial_ = inter;

  // Rewarded video: a player, its progress bar, the countdown and Skip.
  GameObject* video = Stretch(root, "Video");
  Fill(video, Color{0, 0, 0, 0.98f}, true);
  videoTitle_ = Caption(Node(video, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-48, 56}), "",
                        32, Color::white, engine::FontStyle::Bold);
  GameObject* screen =
      Node(video, "Screen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {640, 360});
  Fill(screen, Color{0.1f, 0.22f, 0.4f, 1}, false);
  GameObject* big =
      Node(screen, "Badge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 96});
  Fill(big, kBadge, false);
  Caption(Stretch(big, "Text"), "AD", 56, kInk, engine::FontStyle::Bold);
  GameObject* track = Node(screen, "Track", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 10});
  Fill(track, Color{0.2f, 0.2f, 0.22f, 1}, false);
  engine::Image* bar = Fill(Stretch(track, "Bar"), kBadge, false);
  // A filled image is revealed from 0 to 1 by fillAmount, so SyncVideo moves the bar without
  // resizing it.
  bar->type = engine::Image::Type::Filled;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  bar->fillAmount = 0;
  videoBar_ = bar;
  videoCountdown_ =
      Caption(Node(video, "Countdown", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 130}, {640, 48}), "",
              30, Color::white);
  // Skipping just informs the networks; the panel closes when SyncVideo finds that playback has
  // stopped.
  ActionButton(video, "Skip", {1, 0}, {1, 0}, {-24, 24}, {180, 80}, "Skip",
               Color{0.35f, 0.35f, 0.4f, 1}, [weak] {
                 if (auto n = weak.lock()) n->SkipVideo();
               });
  video->SetActive(false);
  video_ = video;
}

// Expects non-null networks. When the overlay is absent or belongs to other networks and mayBuild
// is false, the call changes nothing.
void AdOverlay::Sync(const std::shared_ptr<SimulatedNetworks>& networks, bool mayBuild) {
  if (!engine::World::Current()) return;
  // Other networks call for a rebuild, since the tap handlers are bound to the ones passed to
  // Build.
  if (!root_ || networks_.lock() != networks) {
    if (!mayBuild) return;
    if (root_) engine::Destroy(root_.get());
    Build(networks);
  }
  // Refreshed on each call, so a change of resolution or orientation is picked up.
  scaler_->scaleFactor = ScreenDensity(engine::Screen::width(), engine::Screen::height());
  SyncBanners(*networks);
  SyncInterstitial(*networks);
  SyncVideo(*networks);
}

engine::GameObject* AdOverlay::BannerBox(int bannerId) const {
  auto it = boxes_.find(bannerId);
  return it == boxes_.end() ? nullptr : it->second.object.get();
}

GameObject* AdOverlay::MakeBannerBox(SimulatedNetworks& n, int bannerId, bool tall) {
  // Anchored and pivoted at the bottom left, the box takes its dp rectangle as it is. The 320 by
  // 50 here is a placeholder until SyncBanners sets the real size.
  GameObject* g = Node(banners_.get(), "Banner" + std::to_string(bannerId), {0, 0}, {0, 0}, {0, 0},
                       {0, 0}, {320, 50});
  engine::Image* border = Fill(g, kFrame, true);
  auto* tap = g->AddComponent<engine::Button>();
  tap->targetGraphic = border;
  // Requires the networks to be owned by a shared_ptr, as they are when coming through Sync.
  std::weak_ptr<SimulatedNetworks> weak = n.shared_from_this();
  // Captures the id and not the record, so the handler holds no pointer to a banner that may be
  // gone by the time of the tap.
  tap->onClick.AddListener([weak, bannerId] {
    if (auto s = weak.lock()) s->ClickBanner(bannerId);
  });
  // The inset lets 2 units of the frame colour show around the paper as a border.
  Fill(Stretch(g, "Paper", 2), kPaper, false);
  // A tall box carries its mark in the corner, a strip at its left end.
  GameObject* badge = tall ? Node(g, "Badge", {0, 1}, {0, 1}, {0, 1}, {8, -8}, {40, 26})
                           : Node(g, "Badge", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {40, 26});
  Fill(badge, kBadge, false);
  Box box;
  box.object = g;
  box.badge = Caption(Stretch(badge, "Text"), "AD", 16, kInk, engine::FontStyle::Bold);
  // Shifted and narrowed to clear the badge: in a box 320 wide the label runs from 50 to 314, and
  // a strip's badge ends at 46.
  box.label =
      Caption(Node(g, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {22, 0}, {-56, -6}), "", 16, kInk);
  boxes_[bannerId] = box;
  return g;
}

void AdOverlay::SyncBanners(SimulatedNetworks& n) {
  const int sw = ScreenWidthDp(), sh = ScreenHeightDp();
  std::vector<int> alive;
  for (const auto& b : n.banners()) {
    if (b->destroyed) continue;
    alive.push_back(b->id);
    const bool drawn = b->visible && b->load == LoadState::Loaded;
    auto it = boxes_.find(b->id);
    if (!drawn) {
      // A banner that is hidden or not loaded keeps its box, ready to be shown again.
      if (it != boxes_.end() && it->second.object) it->second.object->SetActive(false);
      continue;
    }
    // The badge layout is chosen once, when the box is made, from the requested height; later size
    // changes do not move it.
    GameObject* g = it != boxes_.end() && it->second.object
                        ? it->second.object.get()
                        : MakeBannerBox(n, b->id, b->size.height > 120);
    // Looked up afresh because MakeBannerBox may just have added the entry, in which case the
    // iterator above does not point to it.
    const Box& box = boxes_[b->id];
    const BannerSize size = ResolveSize(b->size, sw, sh);
    const engine::Rect r = BannerRectDp(b->size, b->position, sw, sh);
    RectTransform* rt = Rt(g);
    rt->SetAnchoredPosition({r.x, r.y});
    rt->SetSizeDelta({r.width, r.height});
    const float h = r.height;
    if (box.label) {
      box.label->text = BannerCaption(*b, size);
      // A strip 50 high gets size 17; one 90 high would get 30 and is held at 22.
      box.label->fontSize = static_cast<int>(std::clamp(h * 0.34f, 12.0f, 22.0f));
    }
    g->SetActive(true);
  }
  // Removes boxes whose banner is destroyed or no longer listed. Continuing from erase's return
  // value keeps the iterator valid.
  for (auto it = boxes_.begin(); it != boxes_.end();) {
    if (std::find(alive.begin(), alive.end(), it->first) != alive.end()) {
      ++it;
      continue;
    }
    if (it->second.object) engine::Destroy(it->second.object.get());
    it = boxes_.erase(it);
  }
}

void AdOverlay::SyncInterstitial(SimulatedNetworks& n) {
  const auto& ad = n.showingInterstitial();
  // The text is set before the panel appears, so it never opens with the previous ad's unit.
  if (ad && interstitialUnit_) {
    interstitialUnit_->text =
        (SimulatedNetworks::IsSampleUnit(ad->unitId) ? "sample unit " : "unit ") + ad->unitId;
  }
  // Switches the panel just when its state differs, which avoids needless activation calls.
  if (interstitial_ && interstitial_->activeSelf() != (ad != nullptr))
    interstitial_->SetActive(ad != nullptr);
}

void AdOverlay::SyncVideo(SimulatedNetworks& n) {
  const VideoPlayback& v = n.video();
  if (video_ && video_->activeSelf() != v.playing) video_->SetActive(v.playing);
  // The widgets keep their last values while nothing plays; the next playback refreshes them in
  // the same call that shows the panel.
  if (!v.playing) return;
  // The lower bound avoids a division by zero when start and end coincide.
  const double total = std::max(1e-6, v.endsAt - v.startedAt);
  const float left = n.VideoSecondsLeft();
  // With 30 s in total and 12 s left the bar stands at 1 - 0.4 = 0.6. The clamp covers times
  // outside the playback.
  if (videoBar_)
    videoBar_->fillAmount = std::clamp(static_cast<float>(1.0 - left / total), 0.0f, 1.0f);
  // Rounded up, so 4.2 s reads as 5 and 0 appears only when no time is left.
  if (videoCountdown_)
    videoCountdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
  if (videoTitle_)
    videoTitle_->text = std::string("Rewarded video") + (n.vidnetTestMode() ? " (test mode)" : "") +
                        "  -  " + v.placement;
}

}  // namespace outpost::ads
