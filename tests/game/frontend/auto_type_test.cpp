// The typewriter: timing per letter, restarting mid-way, modes without briefings, levels
// outside the list, multi-byte letters, the letter sound.
#include "game/frontend/auto_type.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost::test {
namespace {

using engine::Prefs;

// Types briefings into a Text widget in a world stepped at 1/60 s and reads back what stands there
// after a known number of frames. The stored mode picks the list (message for 0, message1 for 1)
// and TextChange takes the level as an index into it, so a test sets the mode before it starts
// typing. TextChange shows the first letter itself, later frames add the rest, and Finish shows
// the whole text. The prefs are reset before and after each test, because the mode lives there.
class AutoTypeTest : public ::testing::Test {
 protected:
  AutoTypeTest() {
    engine::Log::SetEcho(false);
    Prefs::Use(nullptr);
    world.AddSystem(std::make_unique<engine::AudioSystem>());
    engine::GameObject* g = engine::GameObject::Create("Briefing");
    text = g->AddComponent<engine::Text>();
    source = g->AddComponent<engine::AudioSource>();
    // With this off, a playing source can only come from a typed letter.
    source->playOnAwake = false;
    typer = g->AddComponent<AutoType>();
    // Level 1 is empty on purpose, to tell an empty briefing from an index outside the list.
    typer->message = {"ABCD", "", "Qasr"};
    typer->message1 = {"snow", "Frozen"};
    world.RunStartsNow();
  }
  ~AutoTypeTest() override { Prefs::Use(nullptr); }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) world.Step(1.0 / 60);
  }
  void Mode(int m) { Prefs::SetInt(progress::kMode, m); }

  engine::World world;
  engine::Text* text = nullptr;
  engine::AudioSource* source = nullptr;
  AutoType* typer = nullptr;
};

TEST_F(AutoTypeTest, EachLetterTakesItsPauseAndAFrame) {
  Mode(0);
  typer->letterPause = 0.1f;  // six frames
  typer->TextChange(0);
  EXPECT_EQ(text->text, "A") << "the first letter comes at once";
  Frames(6);
  EXPECT_EQ(text->text, "A");
  Frames(1);
  EXPECT_EQ(text->text, "AB");
  // A letter takes six frames of pause plus one, so B comes on frame 7, C on 14 and D on 21; 7 +
  // 14 frames end exactly on D.
  Frames(14);
  EXPECT_EQ(text->text, "ABCD");
  Frames(30);
  EXPECT_EQ(text->text, "ABCD") << "the whole briefing stays";
  EXPECT_EQ(typer->a, 0);
  EXPECT_EQ(AutoType::ins.get(), typer);
}

TEST_F(AutoTypeTest, TheModePicksTheBriefings) {
  Mode(1);
  // Without a pause a letter still takes a frame, so the five letters after the F fit well within
  // 20 frames.
  typer->letterPause = 0;
  typer->TextChange(1);
  Frames(20);
  EXPECT_EQ(text->text, "Frozen");
}

TEST_F(AutoTypeTest, ANewBriefingClearsTheOldOneAtOnce) {
  Mode(0);
  typer->letterPause = 0.1f;
  typer->TextChange(0);
  // Frame 8 is just after the B, so C and D of the old briefing are still due when the new one
  // starts.
  Frames(8);
  EXPECT_EQ(text->text, "AB");
  typer->TextChange(2);
  EXPECT_EQ(text->text, "Q");
  Frames(60);
  EXPECT_EQ(text->text, "Qasr") << "no letter of the old briefing comes later";
}

TEST_F(AutoTypeTest, OtherModesLeaveTheWidgetAlone) {
  for (int mode : {2, 3, 4}) {
    Mode(mode);
    text->text = "kept";
    typer->TextChange(0);
    Frames(5);
    EXPECT_EQ(text->text, "kept") << mode;
  }
}

TEST_F(AutoTypeTest, ALevelOutsideTheListTypesNothing) {
  Mode(0);
  text->text = "old";
  // One below the list, the first index past its three entries, and one far beyond. Unlike a mode
  // without briefings, a bad level clears the widget.
  for (int bad : {-1, 3, 40}) {
    typer->TextChange(bad);
    Frames(5);
    EXPECT_EQ(text->text, "") << bad;
  }
  typer->TextChange(1);
  EXPECT_EQ(text->text, "") << "an empty briefing";
}

TEST_F(AutoTypeTest, ATapShowsTheWholeBriefingAndNoLetterFollows) {
  Mode(0);
  typer->TextChange(2);
  Frames(2);
  ASSERT_EQ(text->text, "Q");
  typer->Finish();
  EXPECT_EQ(text->text, "Qasr");
  Frames(120);
  EXPECT_EQ(text->text, "Qasr");
  Mode(3);
  typer->Finish();
  EXPECT_EQ(text->text, "Qasr") << "modes without briefings leave it alone";
}

TEST_F(AutoTypeTest, MultiByteLettersAreTypedWhole) {
  EXPECT_EQ(SplitCharacters("Qal'at"), (std::vector<std::string>{"Q", "a", "l", "'", "a", "t"}));
  // The two-byte and the three-byte letter must each stay in one piece, or the widget would show
  // half a character for a while.
  EXPECT_EQ(SplitCharacters("Ni\xc3\xb1o \xe2\x82\xac"),
            (std::vector<std::string>{"N", "i", "\xc3\xb1", "o", " ", "\xe2\x82\xac"}));
  // The lead byte e2 promises three bytes but only two are there; the split stops at the end of
  // the string.
  EXPECT_EQ(SplitCharacters("\xe2\x82"), (std::vector<std::string>{"\xe2\x82"}))
      << "a cut letter is kept as it is";
}

TEST_F(AutoTypeTest, EveryLetterClicksWhenASoundIsSet) {
  Mode(0);
  typer->TextChange(0);
  EXPECT_FALSE(source->isPlaying()) << "no sound set: silent";
  typer->sound = engine::AudioClip::FromSamples("tick", std::vector<float>(4410, 0.5f), 1, 44100);
  typer->TextChange(0);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace outpost::test
