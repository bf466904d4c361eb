// CoinDisplays: what a coin payout needs of the live menu controller: its coin labels redrawn
// and the gain shown. The menu controller implements it and says where its live controller
// (Menu::i) is kept, so this library reaches the menu through a type it owns, not by names.
// Leans on nothing.
#pragma once

namespace outpost {

class CoinDisplays {
 public:
  // Sets every coin label to the stored balance.
  virtual void Update_CoinText() = 0;
  // Shows a gain of `coins` over the coin bar (a short rising "+300").
  virtual void ShowCoinGain(int coins) = 0;

  // The live menu controller, or null: no menu has started yet, or its scene is gone.
  static CoinDisplays* Live();
  // The menu names its live-controller field once it starts.
  using LiveFinder = CoinDisplays* (*)();
  static void SetLiveFinder(LiveFinder finder);

 protected:
  ~CoinDisplays() = default;
};

}  // namespace outpost
