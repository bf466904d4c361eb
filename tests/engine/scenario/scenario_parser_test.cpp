// The scenario grammar: what parses, and that a bad line is named by its number.
#include "engine/scenario/scenario_parser.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/scenario/scenario_extensions.h"

namespace engine {
namespace {

// Feeds short texts to ParseScenario and checks the result: a scenario with its seed, optional
// first scene and commands, or an empty result with the line and message in err. Bad input is kept
// as rows of text and expected line, and one parameterized test runs the rows of two lists.
// Commands registered from outside go through the same parser, and their own rule supplies the
// error message.
TEST(ScenarioParser, ParsesCommandsCommentsQuotesAndSeed) {
  ScenarioParseError err;
  auto p = ParseScenario(
      "seed 7\n"
      "# a comment line\n"
      "\n"
      "click /Canvas/MainPannel   # trailing comment\n"
      "expect text /Canvas/Coins \"1 # 2 \\\"x\\\"\"\n"
      "expect prefs volume 0.5..1.0\n"
      "call Menu OpenLevelPannel 2\n"
      "click gui \"Star Fighter\"\n",
      err);
  ASSERT_TRUE(p) << err.line << ": " << err.message;
  EXPECT_EQ(p->seed, 7u);
  // The seed line is a command as well as a field, so eight lines give six commands: the comment
  // and the blank line add none.
  ASSERT_EQ(p->commands.size(), 6u);
  EXPECT_EQ(p->commands[1].line, 4);
  EXPECT_EQ(p->commands[1].args.size(), 1u);
  EXPECT_EQ(p->commands[1].text, "click /Canvas/MainPannel");
  // Inside quotes a # does not start a comment and \" stands for a quote. The quoted flags share
  // their index with args, which lets a rule insist on quotes, as expect text does in the rows
  // below.
  EXPECT_EQ(p->commands[2].args[2], "1 # 2 \"x\"");
  EXPECT_TRUE(p->commands[2].quoted[2]);
  EXPECT_EQ(p->commands[4].args, (std::vector<std::string>{"Menu", "OpenLevelPannel", "2"}));
  EXPECT_EQ(p->commands[5].args, (std::vector<std::string>{"gui", "Star Fighter"}));
}

// The text is a whole scenario, and line is the number, counted from 1, that the error must carry.
struct BadLine {
  const char* text;
  int line;
};
// googletest finds this overload through the namespace of BadLine and uses it to show a failing
// row as text instead of raw bytes.
void PrintTo(const BadLine& b, std::ostream* os) { *os << "line " << b.line << ": " << b.text; }
class ScenarioParserErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioParserErrors, NameTheLine) {
  ScenarioParseError err;
  EXPECT_FALSE(ParseScenario(GetParam().text, err));
  EXPECT_EQ(err.line, GetParam().line) << err.message;
  EXPECT_FALSE(err.message.empty());
}
// Some rows are good lines in the wrong place: seed after a command, or a second scene. Others
// have a wrong shape, such as the range 3..1 with its ends reversed, or a state digest in
// capitals, which is accepted in lower case in the next test.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioParserErrors,
    ::testing::Values(BadLine{"wait 1\nseed 3\n", 2}, BadLine{"frames -1\n", 1},
                      BadLine{"wait\n", 1}, BadLine{"jump now\n", 1},
                      BadLine{"expect text /A unquoted\n", 1}, BadLine{"call A\n", 1},
                      BadLine{"call A Op maybe\n", 1}, BadLine{"expect color /A 1 1 1\n", 1},
                      BadLine{"expect field A.b maybe\n", 1}, BadLine{"expect prefs k 3..1\n", 1},
                      BadLine{"ads ready video true\n", 1},  // no extension registered
                      BadLine{"expect text /A \"open\n", 1}, BadLine{"expect nothing\n", 1},
                      BadLine{"wait 1\n\nquit now\n", 3}, BadLine{"click gui Resume\n", 1},
                      BadLine{"click /A /B\n", 1},
                      // recorded runs: the first scene, input lines, the state's digest
                      BadLine{"wait 1\nscene Menu\n", 2}, BadLine{"scene A\nscene B\n", 2},
                      BadLine{"scene\n", 1}, BadLine{"input mouse button 3 down\n", 1},
                      BadLine{"input mouse move 1\n", 1}, BadLine{"input screen 0 720\n", 1},
                      BadLine{"input screen 1280 16385\n", 1}, BadLine{"input release all\n", 1},
                      BadLine{"input touch 0 lifted 1 1\n", 1}, BadLine{"input pad connected\n", 1},
                      BadLine{"expect state 12ab\n", 1},
                      BadLine{"expect state 0123456789ABCDEF\n", 1}));

TEST(ScenarioParser, RecordedRunsNameTheirFirstSceneAndEveryInputCall) {
  ScenarioParseError err;
  auto p = ParseScenario(
      "seed 9\nprefs coins 5\ninput screen 800 600\nscene \"Menu\"\n"
      "input mouse move 10.5 20\ninput mouse button 0 down\ninput mouse wheel 0 -1\n"
      "input mouse motion 3 4\ninput touch 1 canceled 5 5\ninput pad connected \"X Pad\"\n"
      "input pad disconnected\ninput axis Horizontal clear\ninput release\n"
      "expect state 0123456789abcdef\n",
      err);
  ASSERT_TRUE(p) << err.line << ": " << err.message;
  EXPECT_EQ(p->scene, "Menu");
  // All fourteen lines become commands, seed and scene among them. Prefs and screen lines may
  // stand before scene, unlike the wait line in the rows above.
  EXPECT_EQ(p->commands.size(), 14u);
  ASSERT_TRUE(ParseScenario("wait 1\n", err));
  // A text without a scene line leaves the field empty. The assertion before it makes sure that
  // there is a result to look into.
  EXPECT_FALSE(ParseScenario("wait 1\n", err)->scene);
}

// A command or expectation registered from outside the engine is checked by its own rule,
// and an error there names the line like any other.
TEST(ScenarioParser, RegisteredCommandsAreCheckedByTheirOwnRule) {
  // A rule returns an empty string to accept the words, or the message to report. It sees only the
  // words after the registered name, so both "beep 3" and "expect beeps 1..4" reach it with one
  // argument.
  auto oneNumber = [](const ScenarioWords& w) -> std::string {
    NumberOrRange n;
    return w.args.size() == 1 && ParseNumberOrRange(w.args[0], n) ? "" : "expected: a number";
  };
  auto none = [](const std::vector<std::string>&) { return StepResult::Ok(); };
  // Registration has to come before parsing, since a name that is not registered is refused as
  // unknown, as boops is below.
  ScenarioExtensions::RegisterCommand("beep", oneNumber, none);
  ScenarioExtensions::RegisterExpect("beeps", oneNumber, none);
  ScenarioParseError err;
  auto p = ParseScenario("beep 3\nexpect beeps 1..4\n", err);
  ASSERT_TRUE(p) << err.line << ": " << err.message;
  EXPECT_EQ(p->commands[0].verb, "beep");
  EXPECT_FALSE(ParseScenario("beep 3\nbeep loud\n", err));
  EXPECT_EQ(err.line, 2);
  EXPECT_EQ(err.message, "expected: a number");
  EXPECT_FALSE(ParseScenario("expect beeps\n", err));
  EXPECT_EQ(err.message, "expected: a number");
  EXPECT_FALSE(ParseScenario("expect boops 1\n", err));
  EXPECT_EQ(err.message, "unknown expectation 'boops'");
}

// Numbers the game would cast out of range, or that are no numbers at all.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ScenarioParserErrors,
    ::testing::Values(
        BadLine{"seed 4294967296\n", 1}, BadLine{"seed 4294967299\n", 1},
        BadLine{"prefs totalcoins 2147483648\n", 1}, BadLine{"prefs totalcoins -2147483649\n", 1},
        BadLine{"prefs volume nan\n", 1}, BadLine{"prefs volume inf\n", 1},
        BadLine{"prefs volume 1e39\n", 1}, BadLine{"wait nan\n", 1}, BadLine{"wait 1e300\n", 1},
        BadLine{"wait 1000001\n", 1}, BadLine{"frames 2147483648\n", 1},
        BadLine{"frames 99999999999999999999\n", 1},
        BadLine{"call Menu Add_Gernade 4294967297\n", 1}, BadLine{"input axis Horizontal nan\n", 1},
        BadLine{"input touch 4294967296 began 1 1\n", 1}, BadLine{"drag /A inf 0\n", 1},
        BadLine{"expect prefs k nan..1\n", 1}));

TEST(ScenarioParser, NumbersAtTheEdgesOfTheirRanges) {
  ScenarioParseError err;
  // The whole numbers here are the last ones accepted: one step further, such as seed 4294967296,
  // frames 2147483648 or wait 1000001, is among the refused rows above.
  auto p = ParseScenario(
      "seed 4294967295\n"
      "prefs a 2147483647\n"
      "prefs b -2147483648\n"
      "prefs c 3.4e38\n"
      "wait 1000000\n"
      "frames 2147483647\n",
      err);
  ASSERT_TRUE(p) << err.line << ": " << err.message;
  EXPECT_EQ(p->seed, 4294967295u);
}

TEST(ScenarioValues, NumbersAndRanges) {
  NumberOrRange n;
  ASSERT_TRUE(ParseNumberOrRange("-2..3", n));
  EXPECT_TRUE(n.isRange);
  // The two dots of a range are not decimal points, so -2..3 stays a range of whole numbers.
  EXPECT_FALSE(n.isFloat);
  EXPECT_DOUBLE_EQ(n.lo, -2);
  ASSERT_TRUE(ParseNumberOrRange("0.25", n));
  EXPECT_TRUE(n.isFloat);
  // The whole word has to be a number; a valid start such as 1.5 is not enough.
  EXPECT_FALSE(ParseNumberOrRange("1.5x", n));
  EXPECT_FALSE(ParseNumberOrRange("", n));
}

}  // namespace
}  // namespace engine
