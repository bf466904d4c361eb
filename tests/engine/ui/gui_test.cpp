// Immediate-mode GUI: rects from the top left become y-up commands; a button answers true once,
// on the release frame of a press that began and ended inside it.
#include "engine/ui/gui.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui_test_support.h"

namespace engine {
namespace {

// Runs a function in every GUI pass.
class GuiProbe : public Component {
  OUTPOST_COMPONENT(GuiProbe, Component)

 public:
  // Tests swap this between steps to change what the GUI contains; while it is empty the pass does
  // nothing. The lambdas capture test locals by reference, so they must not run after the test
  // body has returned.
  std::function<void()> body;
  void OnGUI() override {
    if (body) body();
  }
};

// Holds one probe on an 800x600 screen; a test puts its GUI calls into the probe's body and each
// Step() runs them. Two coordinate systems meet here: GUI rects count y down from the top, while
// touches and draw commands count y up from the bottom, so a point converts as 600 - y.
class ImmediateGui : public test::UiWorld {
 protected:
  void SetUp() override {
    Screen::SetSize(800, 600);
    probe = GameObject::Create("hud")->AddComponent<GuiProbe>();
  }
  GuiProbe* probe = nullptr;
};

// The button covers 50 to 90 from the top, which is y 510 to 550 from the bottom. Both the press
// at 530 and the later position at 540 lie within it, so moving during the hold must not lose the
// click.
TEST_F(ImmediateGui, ButtonIsTrueOnceOnTheReleaseFrame) {
  int trues = 0;
  std::vector<long long> frames;
  probe->body = [&] {
    if (GUI::Button(Rect(100, 50, 200, 40), "Resume")) {
      ++trues;
      // Keeps the frame number of each true result, so the test can show that it came on the
      // release frame itself and not one later.
      frames.push_back(Time::frameCount());
    }
  };
  Step();
  // (150, 70) from the top left is (150, 530) from the bottom left.
  Touch(0, TouchPhase::Began, {150, 530});
  Step();
  Touch(0, TouchPhase::Moved, {180, 540});
  Step(2);
  EXPECT_EQ(trues, 0) << "not while held";
  Touch(0, TouchPhase::Ended, {180, 540});
  Step();
  EXPECT_EQ(trues, 1);
  const long long releaseFrame = Time::frameCount();
  Step(3);
  EXPECT_EQ(trues, 1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], releaseFrame);
}

// PressButton() queues a press by caption that the next pass uses up. The test follows one press
// through its outcomes: taken by the first match, gone in the pass after that, and dropped when
// the caption does not appear.
TEST_F(ImmediateGui, AScriptedPressGoesToTheFirstControlWithTheCaption) {
  int resumes = 0, quits = 0;
  bool toggled = false;
  probe->body = [&] {
    resumes += GUI::Button(Rect(0, 0, 100, 40), "Resume");
    resumes += GUI::Button(Rect(0, 50, 100, 40), "Resume");
    quits += GUI::Button(Rect(0, 100, 100, 40), "Quit");
    // The caller owns the toggle state: the value passed in comes back, flipped if the control was
    // pressed.
    toggled = GUI::Toggle(Rect(0, 150, 100, 40), toggled, "Sound");
  };
  Step();
  // Captions are listed in call order with duplicates kept, and a toggle counts as well as a
  // button.
  EXPECT_EQ(GUIUtility::ButtonLabels(),
            (std::vector<std::string>{"Resume", "Resume", "Quit", "Sound"}));
  GUIUtility::PressButton("Resume");
  Step();
  EXPECT_EQ(resumes, 1) << "the first one only";
  EXPECT_FALSE(GUIUtility::ScriptedPressMissed());
  Step();
  EXPECT_EQ(resumes, 1) << "one pass only";
  GUIUtility::PressButton("Sound");
  Step();
  EXPECT_TRUE(toggled);
  // Resume is no longer among the controls, so the press queued below has nothing to land on.
  probe->body = [&] { quits += GUI::Button(Rect(0, 100, 100, 40), "Quit"); };
  GUIUtility::PressButton("Resume");
  Step();
  EXPECT_TRUE(GUIUtility::ScriptedPressMissed()) << "gone from the pass: dropped, not kept";
  // Bringing the button back shows that the missed press was not saved: resumes stays at 1.
  probe->body = [&] { resumes += GUI::Button(Rect(0, 0, 100, 40), "Resume"); };
  Step(3);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(quits, 0);
}

TEST_F(ImmediateGui, PressOrReleaseOutsideIsNoClick) {
  int trues = 0;
  probe->body = [&] { trues += GUI::Button(Rect(100, 50, 200, 40), "Go") ? 1 : 0; };
  struct Case {
    Vector2 press, release;
  };
  // The button spans y 510 to 550 from the bottom, so 530 is inside and 300 is outside. The first
  // case leaves before the release, the second enters after the press; a click needs both ends
  // inside.
  const Case cases[] = {{{150, 530}, {150, 300}}, {{150, 300}, {150, 530}}};
  for (const Case& c : cases) {
    Touch(0, TouchPhase::Began, c.press);
    Step();
    Touch(0, TouchPhase::Moved, c.release);
    Touch(0, TouchPhase::Ended, c.release);
    // The second step leaves room for a click that arrives a frame late to be counted.
    Step(2);
  }
  EXPECT_EQ(trues, 0);
}

// The touch at (75, 525) is (75, 75) from the top left, inside both 100x100 rects. The first call
// takes the release, so the second button must not see it too, although it is drawn later.
TEST_F(ImmediateGui, OverlappingButtonsGiveTheReleaseToTheFirstDrawn) {
  int first = 0, second = 0;
  probe->body = [&] {
    first += GUI::Button(Rect(0, 0, 100, 100), "a") ? 1 : 0;
    second += GUI::Button(Rect(50, 50, 100, 100), "b") ? 1 : 0;
  };
  Touch(0, TouchPhase::Began, {75, 525});
  Step();
  Touch(0, TouchPhase::Ended, {75, 525});
  Step();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(ImmediateGui, DisabledGuiDrawsButDoesNotClick) {
  int trues = 0;
  probe->body = [&] {
    // Set inside the body, so it applies to the controls called after it in the same pass.
    GUI::enabled = false;
    trues += GUI::Button(Rect(0, 0, 100, 100), "x") ? 1 : 0;
  };
  Touch(0, TouchPhase::Began, {50, 550});
  Step();
  Touch(0, TouchPhase::Ended, {50, 550});
  Step();
  EXPECT_EQ(trues, 0);
  EXPECT_FALSE(ImmediateDrawList().commands().empty());
}

// Checks the flip from top-left rects to y-up corners. The label spans 20 to 70 from the top,
// giving 530 and 580 from the bottom; the image spans 300 to 332, giving 268 and 300. Sizes and
// font size are plain pixels here, with no canvas scale.
TEST_F(ImmediateGui, LabelsAndTexturesLandInYUpPixels) {
  auto tex = Texture::FromRgba(64, 32, {}, "logo");
  GUIStyle big;
  big.fontSize = 30;
  big.alignment = TextAnchor::UpperRight;
  probe->body = [&] {
    GUI::Label(Rect(20, 20, 200, 50), "Kills 3", big);
    // The colour is read at each call, so it tints the texture but not the label already issued.
    GUI::color = Color(1, 1, 1, 0.7f);
    GUI::DrawTexture(Rect(400, 300, 64, 32), tex);
  };
  Step();
  const auto& cmds = ImmediateDrawList().commands();
  ASSERT_EQ(cmds.size(), 2u);
  const UiDrawCommand& label = cmds[0];
  EXPECT_EQ(label.kind, UiDrawCommand::Kind::Text);
  EXPECT_EQ(label.text, "Kills 3");
  EXPECT_FLOAT_EQ(label.fontSize, 30);
  EXPECT_EQ(label.alignment, TextAnchor::UpperRight);
  EXPECT_EQ(label.color, Color::white) << "drawn before the colour changed";
  EXPECT_EQ(label.corners[0], Vector2(20, 600 - 70)) << "bottom left";
  EXPECT_EQ(label.corners[2], Vector2(220, 600 - 20)) << "top right";
  const UiDrawCommand& image = cmds[1];
  EXPECT_EQ(image.texture, tex);
  EXPECT_FLOAT_EQ(image.color.a, 0.7f);
  EXPECT_EQ(image.corners[0], Vector2(400, 268));
  EXPECT_EQ(image.corners[2], Vector2(464, 300));
  Step();
  EXPECT_EQ(ImmediateDrawList().size(), 2u) << "the list is rebuilt every pass, not appended to";
  EXPECT_EQ(ImmediateDrawList().commands()[0].color, Color::white)
      << "GUI::color resets every pass";
}

TEST_F(ImmediateGui, SkinsStyleTheDefaultCalls) {
  // A copy of the default skin, so the changes below do not reach other users of the default.
  auto skin = std::make_shared<GUISkin>(GUISkin::Default());
  skin->label.fontSize = 22;
  skin->label.normal.textColor = Color::yellow;
  probe->body = [&] {
    GUI::skin = skin;
    // No style is passed, so the font size and colour have to come from the skin's label style.
    GUI::Label(Rect(0, 0, 100, 20), "Score 10");
  };
  Step();
  ASSERT_EQ(ImmediateDrawList().size(), 1u);
  EXPECT_FLOAT_EQ(ImmediateDrawList().commands()[0].fontSize, 22);
  EXPECT_EQ(ImmediateDrawList().commands()[0].color, Color::yellow);
}

// The bar's centre is (350 + 50, 290 + 10) = (400, 300), the same point as the pivot, so a quarter
// turn keeps the centre and swaps 100x20 for 20x100. The pivot is at half the screen height, so
// its y is the same counted from the top or the bottom.
TEST_F(ImmediateGui, RotationTurnsQuadsAboutThePivot) {
  auto tex = Texture::FromRgba(2, 2, {}, "line");
  probe->body = [&] {
    GUIUtility::RotateAroundPivot(90, Vector2(400, 300));
    GUI::DrawTexture(Rect(350, 290, 100, 20), tex);
  };
  Step();
  ASSERT_EQ(ImmediateDrawList().size(), 1u);
  const auto& c = ImmediateDrawList().commands()[0].corners;
  // A horizontal bar through the centre becomes a vertical one.
  EXPECT_NEAR(std::fabs(c[0].x - c[2].x), 20, 1e-3f);
  // Absolute differences are used because the turn changes which corner is left or right of the
  // other.
  EXPECT_NEAR(std::fabs(c[0].y - c[2].y), 100, 1e-3f);
  EXPECT_NEAR((c[0].x + c[2].x) / 2, 400, 1e-3f);
  EXPECT_NEAR((c[0].y + c[2].y) / 2, 300, 1e-3f);
}

TEST_F(ImmediateGui, TexCoordsPassThrough) {
  auto tex = Texture::FromRgba(8, 8, {}, "ladder");
  probe->body = [&] {
    GUI::DrawTextureWithTexCoords(Rect(0, 0, 10, 400), tex, Rect(1, 2.5f, 1, 5));
  };
  Step();
  ASSERT_EQ(ImmediateDrawList().size(), 1u);
  // The rect gives a start and a size: (1, 2.5) plus (1, 5) ends at (2, 7.5). Values above 1 must
  // not be clamped, or a texture could not be repeated along the quad.
  EXPECT_EQ(ImmediateDrawList().commands()[0].uvMin, Vector2(1, 2.5f));
  EXPECT_EQ(ImmediateDrawList().commands()[0].uvMax, Vector2(2, 7.5f));
}

TEST_F(ImmediateGui, LowerDepthDrawsOnTop) {
  // Created after the probe, so plain creation order would put its label last and on top; the
  // depths, 5 against -1, have to reverse that.
  GuiProbe* back = GameObject::Create("back")->AddComponent<GuiProbe>();
  probe->body = [] {
    GUI::depth = -1;
    GUI::Label(Rect(0, 0, 10, 10), "front");
  };
  back->body = [] {
    GUI::depth = 5;
    GUI::Label(Rect(0, 0, 10, 10), "back");
  };
  Step();
  ASSERT_EQ(ImmediateDrawList().size(), 2u);
  EXPECT_EQ(ImmediateDrawList().commands()[0].text, "back");
  EXPECT_EQ(ImmediateDrawList().commands()[1].text, "front");
}

}  // namespace
}  // namespace engine
