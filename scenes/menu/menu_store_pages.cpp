// The weapon store (two group tabs, a row per weapon with its label, price, buy and select
// buttons, the preview stage and the information cards) and the three-page supply shop
// (health kit packs, grenade packs, the coin video offer), each with its notice.
#include "game/frontend/menu.h"
#include "game/frontend/ui_behaviours.h"
#include "game/frontend/weapon_row.h"
#include "game/monetisation/rewarded_ready_watch.h"
#include "game/monetisation/vidnet_ads_rewarded_button.h"
#include "game/progress/progress_keys.h"
#include "scenes/common/ui_builder.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/menu_style.h"

namespace outpost::menu_scene {

using engine::Color;
using engine::GameObject;
using ui::Place;

namespace {

// The badge hangs from the page's bottom right corner, at the same height of 85 as the back button
// on the left. Its label reads "0" when built, so each caller hands the returned label to the menu
// through TotalCoinsText.
engine::Text* Balance(GameObject* page) {
  return style::CoinBadge(page, "Balance", Place::At({1, 0}, {-230, 85}, {340, 82}));
}

// `k` is the weapon's index across both groups (0 to 5) and picks its art, card, price and bound
// argument; `slot` is only its place in the group (0 to 2). The row appends to Weapon_Text and
// BuyWeapon_Button, so rows must be built in rising `k` for an index in those lists to be the
// weapon's index.
void WeaponRow(Build& b, GameObject* group, int k, int slot) {
  const art::MenuArt& a = *b.art;
  const WeaponCard& card = b.content->weapons[static_cast<size_t>(k)];
  // Rows hang from the group's top edge. A step of 165 with a height of 150 leaves a gap of 15,
  // and three rows end at 2 * 165 + 150 = 480, just inside the group's 490.
  engine::Image* row =
      ui::Image(group, "Weapon" + std::to_string(k + 1),
                {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -165.0f * slot}, {760, 150}}, Color::white);
  row->sprite = a.card;
  GameObject* r = row->gameObject();
  // A tap on the row shows the weapon; only its buy button buys it.
  auto* preview = r->AddComponent<engine::Button>();
  // The tint goes on the card image, so a press darkens the whole row and not just one part of it.
  preview->targetGraphic = row;
  preview->colors.pressedColor = Color{0.85f, 0.85f, 0.80f, 1};
  // The bound argument counts from 0 while object names count from 1: the row "Weapon3" sends 2.
  style::Bind(preview, b.menu, "PreviewWeapon", k);
  style::Picture(r, "Thumb", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {230, 96}},
                 a.weapons[static_cast<size_t>(k)]);
  engine::Text* label = style::Caption(r, "Label", {{0, 1}, {0, 1}, {0, 1}, {262, -18}, {250, 64}},
                                       card.name, 40, Color::white, engine::TextAnchor::MiddleLeft);
  // One line, shrunk to fit: a wrapped second line would sit on the price.
  label->wrap = false;
  label->resizeTextForBestFit = true;
  label->resizeTextMinSize = 24;
  label->resizeTextMaxSize = 40;
  b.menu->Weapon_Text.push_back(label);
  engine::Image* coin =
      style::Picture(r, "Coin", {{0, 0}, {0, 0}, {0, 0}, {262, 22}, {44, 44}}, a.coin);
  engine::Text* price = style::Caption(r, "Price", {{0, 0}, {0, 0}, {0, 0}, {312, 18}, {200, 52}},
                                       std::to_string(kWeaponPrices[k]), 36, art::kGold,
                                       engine::TextAnchor::MiddleLeft);
  // Starts at x 262 like the coin, so the state text and the coin with its price take the same
  // strip of the row. The row component below is given all three.
  engine::Text* state = style::Caption(r, "State", {{0, 0}, {0, 0}, {0, 0}, {262, 18}, {260, 52}},
                                       "", 34, art::kSand, engine::TextAnchor::MiddleLeft);
  // The select button lies under the buy button: it can be reached once the weapon is owned.
  engine::Button* select =
      style::Button(r, "Select", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {220, 96}}, "SELECT",
                    a.secondary, 38);
  // One tap makes both calls, each with the same weapon index. Bind adds to the click and does not
  // replace what is there.
  style::Bind(select, b.menu, "WeaponSelect", k);
  style::Bind(select, b.menu, "WeaponText", k);
  // Has the same rectangle as Select and is created after it, which is what puts it on top.
  // Swapping the two blocks would leave Select covering BUY.
  engine::Button* buy = style::Button(
      r, "Buy", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {220, 96}}, "BUY", a.primary, 44);
  style::Bind(buy, b.menu, "Buy_Weapon", k);
  b.menu->BuyWeapon_Button.push_back(buy->gameObject());

  // The namespace is spelled out because the function we are in is also called WeaponRow and would
  // hide the component type.
  auto* line = r->AddComponent<outpost::WeaponRow>();
  line->weapon = k;
  // Taken from the same table entry as the price label above, so the number shown and the number
  // the component works with agree.
  line->price = kWeaponPrices[k];
  line->priceLabel = price;
  line->coin = coin->gameObject();
  line->stateLabel = state;
  line->select = select->gameObject();
  line->priceColor = art::kGold;
  line->shortColor = Color{1.0f, 0.38f, 0.30f, 1};
  line->ownedColor = art::kSand;
  line->equippedColor = Color{0.45f, 0.95f, 0.35f, 1};
}

}  // namespace

// Builds the page hidden, with weapon 0 as its opening state: the first tab lit, the first group
// shown, the first preview and the first card on. These four choices are made separately below and
// have to change together. The lists on the menu are filled by push_back, so the order of the
// loops fixes what each index means.
void WeaponStore(Build& b) {
  const art::MenuArt& a = *b.art;
  GameObject* page = style::Page(b.canvas, "WeaponPannel", false);
  b.menu->WeaponPannel = page;
  style::Header(page, "ARMORY");

  const char* groups[2] = {"ASSAULT", "SNIPER"};
  for (int g = 0; g < 2; ++g) {
    // Tabs are centred at x -720 and -370; at 330 wide that leaves 20 between them. Only the face
    // tells the open tab from the closed one.
    engine::Button* tab =
        style::Button(page, "Group" + std::to_string(g + 1),
                      Place::At({0.5f, 0.5f}, {-720.0f + 350.0f * g, 232}, {330, 96}), groups[g],
                      g == 0 ? a.groupTabOn : a.groupTabOff, 40);
    style::Bind(tab, b.menu, "A_Weapon", g);
    b.menu->A_Button.push_back(tab->gameObject());
  }
  // PannelA is filled in the same order as A_Button, so the index a tab sends to A_Weapon fits
  // both its button and its panel.
  for (int g = 0; g < 2; ++g) {
    GameObject* group = ui::Panel(page, g == 0 ? "AssaultRifles" : "SniperRifles",
                                  Place::At({0.5f, 0.5f}, {-510, -100}, {760, 490}));
    // Group 0 holds weapons 0 to 2 and group 1 holds 3 to 5; for example, the last sniper row is 1
    // * 3 + 2 = 5. A group of another size would need this sum and the loops over six weapons
    // changed as well.
    for (int slot = 0; slot < 3; ++slot) WeaponRow(b, group, g * 3 + slot, slot);
    group->SetActive(g == 0);
    b.menu->PannelA.push_back(group);
  }

  engine::Image* stage =
      ui::Image(page, "Stage", Place::At({0.5f, 0.5f}, {440, 115}, {860, 300}), Color::white);
  stage->sprite = a.panel;
  stage->raycastTarget = false;
  // All six pictures lie on the same spot of the stage, so just one may be active at a time.
  // Position in Weapons is the weapon's index.
  for (int k = 0; k < 6; ++k) {
    engine::Image* pic = style::Picture(stage->gameObject(), "Preview" + std::to_string(k + 1),
                                        Place::At({0.5f, 0.5f}, {0, 0}, {720, 270}),
                                        a.weapons[static_cast<size_t>(k)]);
    pic->gameObject()->SetActive(k == 0);
    b.menu->Weapons.push_back(pic->gameObject());
  }
  engine::Button* selWeapon = style::Button(stage->gameObject(), "SelectWeapon",
                                            {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 16}, {260, 96}},
                                            "EQUIP", a.secondary, 36);
  selWeapon->gameObject()->SetActive(false);
  b.menu->Sel_WeaponButton = selWeapon->gameObject();

  // The cards are stacked like the previews, one active at a time, and WeaponInfo uses the same
  // weapon index.
  for (int k = 0; k < 6; ++k) {
    const WeaponCard& card = b.content->weapons[static_cast<size_t>(k)];
    engine::Image* info = ui::Image(page, "Info" + std::to_string(k + 1),
                                    Place::At({0.5f, 0.5f}, {440, -200}, {860, 290}), Color::white);
    info->sprite = a.card;
    info->raycastTarget = false;
    GameObject* i = info->gameObject();
    // The anchors span the card's width, so a width of -60 means 60 less than the card: 860 - 60 =
    // 800, with a margin of 30 on each side. The lines below use the same margins.
    style::Caption(i, "Name", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -22}, {-60, 56}}, card.name, 46,
                   art::kSand, engine::TextAnchor::MiddleLeft);
    style::Caption(i, "Role", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -76}, {-60, 40}}, card.role, 28,
                   art::kOrange, engine::TextAnchor::MiddleLeft);
    style::Caption(
        i, "Stats", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -128}, {-60, 48}},
        "DAMAGE " + std::to_string(card.damage) + "     MAGAZINE " + std::to_string(card.magazine),
        34, style::kText, engine::TextAnchor::MiddleLeft);
    // The text hangs from its upper left corner, so a short one leaves its free space at the
    // bottom. The box ends 178 + 96 = 274 below the card's top, inside the 290.
    style::Caption(i, "Text", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -178}, {-60, 96}}, card.text, 30,
                   style::kText, engine::TextAnchor::UpperLeft, false);
    i->SetActive(k == 0);
    b.menu->WeaponInfo.push_back(i);
  }
  // The shop adds its own label to this same list, so a change of balance has to be written to
  // every entry.
  b.menu->TotalCoinsText.push_back(Balance(page));
  style::BackButton(page, b.menu, "CloseWeaponPannel");
  b.menu->NoMoney = style::Notice(page, "NoMoney", "NOT ENOUGH COINS");
  b.menu->PurchaseNotice = style::Notice(page, "Bought", "", 46);
}

// Builds three tabs over three full-page panels, of which just the first starts active. The two
// pack panels differ only in their table, icon, stored key and operation, so one loop makes both;
// the video offer is built by hand after it. Tabs send 0, 1 and 2, and PannelS must be filled in
// that order.
void Shop(Build& b) {
  const art::MenuArt& a = *b.art;
  GameObject* page = style::Page(b.canvas, "StorePannel", false);
  b.menu->StorePannel = page;
  style::Header(page, "SUPPLY SHOP");

  const char* tabs[3] = {"HEALTH KITS", "GRENADES", "FREE COINS"};
  for (int k = 0; k < 3; ++k) {
    engine::Button* tab =
        style::Button(page, "Tab" + std::to_string(k + 1),
                      Place::At({0.5f, 0.5f}, {-420.0f + 420.0f * k, 232}, {390, 96}), tabs[k],
                      k == 0 ? a.shopTabOn : a.shopTabOff, 38);
    style::Bind(tab, b.menu, "OpenS_P", k);
    b.menu->SP_Button.push_back(tab->gameObject());
  }

  // These figures are only printed on the cards. The buy button sends a pack number and neither
  // value, so a change here must be matched where Add_HealthKit and Add_Gernade do their work.
  struct PackCard {
    const char* amount;
    int price;
  };
  const PackCard kits[3] = {{"1 KIT", 200}, {"8 KITS", 600}, {"20 KITS", 1000}};
  const PackCard grenades[3] = {{"2 GRENADES", 150}, {"5 GRENADES", 500}, {"15 GRENADES", 900}};
  for (int p = 0; p < 2; ++p) {
    GameObject* sub = ui::Panel(page, p == 0 ? "HealthKits" : "Grenades", Place::Stretch());
    for (int k = 0; k < 3; ++k) {
      const PackCard& pc = p == 0 ? kits[k] : grenades[k];
      // Cards are centred at x -500, 0 and 500; at 440 wide that leaves 60 between them.
      engine::Image* card =
          ui::Image(sub, "Pack" + std::to_string(k + 1),
                    Place::At({0.5f, 0.5f}, {-500.0f + 500.0f * k, -90}, {440, 480}), Color::white);
      card->sprite = a.card;
      card->raycastTarget = false;
      GameObject* c = card->gameObject();
      // What the player carries now, on every card.
      engine::Text* have = style::Caption(
          c, "Have", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -18}, {400, 46}}, "", 30, art::kOrange);
      // The three cards of a panel each have their own counter, all reading the same key, so they
      // show the same number.
      auto* count = c->AddComponent<StoredCount>();
      count->key = std::string(p == 0 ? progress::kHealCount : progress::kGernade);
      count->prefix = "YOU HAVE ";
      count->text = have;
      style::Picture(c, "Icon", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -68}, {140, 140}},
                     p == 0 ? a.medkit : a.grenade);
      style::Caption(c, "Amount", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -212}, {400, 60}},
                     pc.amount, 46, art::kSand);
      style::Picture(c, "Coin", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {-60, -284}, {48, 48}}, a.coin);
      // The pivot is at the left edge, so the price grows to the right from x -28. The coin,
      // centred on -60 and 48 wide, ends at -36, which keeps a gap of 8 whatever the number's
      // length.
      style::Caption(c, "Price", {{0.5f, 1}, {0.5f, 1}, {0, 1}, {-28, -278}, {200, 60}},
                     std::to_string(pc.price), 42, art::kGold, engine::TextAnchor::MiddleLeft);
      // Packs are numbered from 1 here, unlike the tabs and the weapon rows: the "20 KITS" card
      // has k = 2 and calls Add_HealthKit with 3.
      style::Bind(style::Button(c, "Buy", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 26}, {300, 96}},
                                "BUY", a.primary, 48),
                  b.menu, p == 0 ? "Add_HealthKit" : "Add_Gernade", k + 1);
    }
    sub->SetActive(p == 0);
    b.menu->PannelS.push_back(sub);
  }

  GameObject* coins = ui::Panel(page, "FreeCoins", Place::Stretch());
  engine::Image* offer =
      ui::Image(coins, "Offer", Place::At({0.5f, 0.5f}, {0, -80}, {1000, 440}), Color::white);
  offer->sprite = a.card;
  offer->raycastTarget = false;
  GameObject* o = offer->gameObject();
  style::Picture(o, "Video", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {60, 30}, {220, 220}}, a.video);
  style::Caption(o, "Title", {{0, 1}, {1, 1}, {0, 1}, {320, -60}, {-360, 80}}, "WATCH A VIDEO", 58,
                 art::kSand, engine::TextAnchor::MiddleLeft);
  style::Caption(o, "Reward", {{0, 1}, {1, 1}, {0, 1}, {320, -150}, {-360, 70}}, "EARN 300 COINS",
                 50, art::kGold, engine::TextAnchor::MiddleLeft);
  style::Caption(o, "Line", {{0, 1}, {1, 1}, {0, 1}, {320, -226}, {-360, 60}},
                 "Watch to the end to get paid.", 32, style::kText, engine::TextAnchor::MiddleLeft,
                 false);
  // The offer has its own component, and WATCH is bound to that and not to the menu as the other
  // buttons are.
  auto* rewarded = o->AddComponent<VidnetAdsRewardedButton>();
  engine::Button* watch = style::Button(
      o, "Watch", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {120, 40}, {420, 110}}, "WATCH", a.primary, 54);
  style::Bind(watch, rewarded, "Coin100");
  // Greyed out while no video is ready.
  watch->colors.disabledColor = Color{0.36f, 0.36f, 0.36f, 0.85f};
  // Needs both the offer and its button, so it is added after the two exist.
  auto* ready = o->AddComponent<RewardedReadyWatch>();
  ready->offer = rewarded;
  ready->button = watch;
  coins->SetActive(false);
  // Pushed after the loop's two panels so that it gets index 2, the number the FREE COINS tab
  // sends.
  b.menu->PannelS.push_back(coins);

  b.menu->TotalCoinsText.push_back(Balance(page));
  style::BackButton(page, b.menu, "CloseStore");
  // A separate notice from the weapon store's, because each one is a child of its own page and is
  // hidden along with it.
  b.menu->NoMoney1 = style::Notice(page, "NoMoney1", "NO MONEY");
}

}  // namespace outpost::menu_scene
