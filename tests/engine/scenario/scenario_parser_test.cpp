// The scenario grammar: what parses, and that a bad line is named by its number.
#include "engine/scenario/scenario_parser.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

TEST(ScenarioParser, ParsesCommandsCommentsQuotesAndSeed) {
  ScenarioParseError err;
  auto p = ParseScenario(
      "seed 7\n"
      "# a comment line\n"
      "\n"
      "click /Canvas/MainPannel   # trailing comment\n"
      "expect text /Canvas/Coins \"1 # 2 \\\"x\\\"\"\n"
      "expect prefs volume 0.5..1.0\n"
      "call Menu OpenLevelPannel 2\n",
      err);
  ASSERT_TRUE(p) << err.line << ": " << err.message;
  EXPECT_EQ(p->seed, 7u);
  ASSERT_EQ(p->commands.size(), 5u);
  EXPECT_EQ(p->commands[1].line, 4);
  EXPECT_EQ(p->commands[1].args.size(), 1u);
  EXPECT_EQ(p->commands[1].text, "click /Canvas/MainPannel");
  EXPECT_EQ(p->commands[2].args[2], "1 # 2 \"x\"");
  EXPECT_TRUE(p->commands[2].quoted[2]);
  EXPECT_EQ(p->commands[4].args, (std::vector<std::string>{"Menu", "OpenLevelPannel", "2"}));
}

struct BadLine {
  const char* text;
  int line;
};
void PrintTo(const BadLine& b, std::ostream* os) { *os << "line " << b.line << ": " << b.text; }
class ScenarioParserErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioParserErrors, NameTheLine) {
  ScenarioParseError err;
  EXPECT_FALSE(ParseScenario(GetParam().text, err));
  EXPECT_EQ(err.line, GetParam().line) << err.message;
  EXPECT_FALSE(err.message.empty());
}
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioParserErrors,
    ::testing::Values(BadLine{"wait 1\nseed 3\n", 2}, BadLine{"frames -1\n", 1},
                      BadLine{"wait\n", 1}, BadLine{"jump now\n", 1},
                      BadLine{"expect text /A unquoted\n", 1}, BadLine{"call A\n", 1},
                      BadLine{"call A Op maybe\n", 1}, BadLine{"expect color /A 1 1 1\n", 1},
                      BadLine{"expect field A.b maybe\n", 1}, BadLine{"expect prefs k 3..1\n", 1},
                      BadLine{"ads ready video true\n", 1}, BadLine{"ads result done\n", 1},
                      BadLine{"expect banner Slot visible\n", 1},
                      BadLine{"expect text /A \"open\n", 1}, BadLine{"expect nothing\n", 1},
                      BadLine{"wait 1\n\nquit now\n", 3}));

TEST(ScenarioValues, NumbersAndRanges) {
  NumberOrRange n;
  ASSERT_TRUE(ParseNumberOrRange("-2..3", n));
  EXPECT_TRUE(n.isRange);
  EXPECT_FALSE(n.isFloat);
  EXPECT_DOUBLE_EQ(n.lo, -2);
  ASSERT_TRUE(ParseNumberOrRange("0.25", n));
  EXPECT_TRUE(n.isFloat);
  EXPECT_FALSE(ParseNumberOrRange("1.5x", n));
  EXPECT_FALSE(ParseNumberOrRange("", n));
}

}  // namespace
}  // namespace engine
