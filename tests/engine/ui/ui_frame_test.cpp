// The UI's part of a frame does only what changed: the draw order is kept until the tree
// changes, canvases lay out again only for a new screen size or scale, and what does change
// (a mask that moves, a sorting order, a new object) is seen in the frame it happens.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "ui_test_support.h"

namespace engine {
namespace {

class UiFrame : public test::UiWorld {
 protected:
  void SetUp() override { canvas = MakeCanvas(); }
  const std::vector<UiDrawCommand>& Drawn() {
    Step();
    return RetainedDrawList().commands();
  }
  RectTransform* canvas = nullptr;
};

// Makes an image from Update, as game code makes things.
class UiSpawner : public Component {
  OUTPOST_COMPONENT(UiSpawner, Component)

 public:
  Transform* under = nullptr;
  bool spawn = false;
  void Update() override {
    if (!spawn) return;
    spawn = false;
    GameObject* go = GameObject::CreateWith<RectTransform>("spawned", under);
    static_cast<RectTransform*>(go->transform())->SetSizeDelta({10, 10});
    go->AddComponent<Image>()->color = Color::blue;
  }
};

TEST_F(UiFrame, TheDrawOrderIsKeptUntilTheTreeChanges) {
  MakeImage("a", canvas, {100, 100})->color = Color::red;
  Step();
  const uint64_t builds = ui->drawOrderBuilds();
  Step(5);
  EXPECT_EQ(ui->drawOrderBuilds(), builds) << "nothing changed";
  auto* spawner = canvas->gameObject()->AddComponent<UiSpawner>();
  spawner->under = canvas;
  Step();
  spawner->spawn = true;
  const auto& cmds = Drawn();
  ASSERT_EQ(cmds.size(), 2u) << "an image made in Update is drawn in that frame";
  EXPECT_EQ(cmds[1].color, Color::blue);
  EXPECT_GT(ui->drawOrderBuilds(), builds);
  // Switching parts on and off keeps the order; they are skipped when drawn.
  const uint64_t after = ui->drawOrderBuilds();
  canvas->GetChild(0)->gameObject()->SetActive(false);
  EXPECT_EQ(Drawn().size(), 1u);
  EXPECT_EQ(ui->drawOrderBuilds(), after);
}

TEST_F(UiFrame, AMovingMaskClipsWhereItIsNow) {
  Screen::SetSize(1920, 1080);  // canvas units are pixels
  RectTransform* view =
      MakeRect("view", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
  auto* mask = view->gameObject()->AddComponent<RectMask2D>();
  MakeImage("content", view, {100, 600});
  ASSERT_TRUE(Drawn().back().clip);
  view->SetAnchoredPosition({0, 300});
  const auto& cmds = Drawn();
  EXPECT_TRUE(Vector2::Approximately(cmds.back().clipMin, {910, 790}, 1e-3f));
  EXPECT_EQ(ui->Raycast({960, 540}), nullptr) << "hits follow the mask too";
  EXPECT_NE(ui->Raycast({960, 840}), nullptr);
  mask->SetEnabled(false);
  EXPECT_FALSE(Drawn().back().clip) << "a disabled mask clips nothing";
}

TEST_F(UiFrame, CanvasesFollowTheScreenAndTheirScale) {
  Image* corner = MakeImage("corner", canvas, {100, 100});
  auto* rt = static_cast<RectTransform*>(corner->transform());
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetPivot({1, 1});
  rt->SetAnchoredPosition({0, 0});
  EXPECT_EQ(Drawn().back().corners[2], Vector2(1280, 720));
  Screen::SetSize(800, 600);
  EXPECT_TRUE(Vector2::Approximately(Drawn().back().corners[2], {800, 600}, 1e-3f));
  auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  const auto& cmds = Drawn();
  EXPECT_TRUE(Vector2::Approximately(cmds.back().corners[2], {800, 600}, 1e-3f));
  EXPECT_TRUE(Vector2::Approximately(cmds.back().corners[0], {600, 400}, 1e-3f)) << "200 px now";
}

TEST_F(UiFrame, SortingOrderAndActivationTakeEffectAtOnce) {
  RectTransform* second = MakeCanvas("Second");
  MakeImage("first", canvas, {10, 10})->color = Color::red;
  MakeImage("second", second, {10, 10})->color = Color::green;
  ASSERT_EQ(Drawn().back().color, Color::green) << "made later, drawn later";
  canvas->GetComponent<Canvas>()->sortingOrder = 3;
  EXPECT_EQ(Drawn().back().color, Color::red);
  canvas->gameObject()->SetActive(false);
  const auto& cmds = Drawn();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].color, Color::green);
  EXPECT_EQ(ui->canvases().size(), 1u);
}

}  // namespace
}  // namespace engine
