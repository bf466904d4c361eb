// MissionOffers: what the mission's two rewarded videos pay through: the double-coin offer of
// the won panel and the skip-level offer of the lost panel. The mission controller implements
// it and says where its live controller is kept (Gameplay::ins), so this library reaches the
// mission through a type it owns. Leans on nothing.
#pragma once

namespace outpost {

class MissionOffers {
 public:
  // A double-coin video watched to the end: the won mission's coins are paid once more.
  virtual void DoubleCoinPayout() = 0;
  // A skip-level video watched to the end: the lost level counts as completed and the next
  // one is played, as the won panel's next button would.
  virtual void SkipLevelPayout() = 0;

  // The live mission controller, or null (no mission scene is loaded).
  static MissionOffers* Live();
  using LiveFinder = MissionOffers* (*)();
  static void SetLiveFinder(LiveFinder finder);

 protected:
  ~MissionOffers() = default;
};

}  // namespace outpost
