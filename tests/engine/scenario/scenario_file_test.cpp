// Scenario files come from outside: only a regular file of a sane size is read, and nothing at
// the path can make the reader wait (a FIFO, a device).
#include "engine/scenario/scenario_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// Writes files into the fixture's temporary directory and passes their paths to LoadScenarioFile,
// which gives back a parsed scenario or an empty result and a message. The refusal table pairs
// each path with part of the reason the message must hold.
class ScenarioFileTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  test::TempDir dir_;
};

TEST_F(ScenarioFileTest, AFileIsReadAndParsed) {
  Write("ok.scenario", "seed 3\nwait 1\n");
  std::string message;
  auto parsed = LoadScenarioFile((dir_ / "ok.scenario").string(), message);
  ASSERT_TRUE(parsed) << message;
  EXPECT_EQ(parsed->seed, 3u);
}

TEST_F(ScenarioFileTest, WhatIsNotASmallRegularFileIsRefusedWithAReason) {
  // Opening a FIFO for plain reading waits for a writer, and there is none here, so a reader that
  // tried would hang the test.
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  std::ofstream big(dir_ / "big.scenario", std::ios::binary);
  // One byte over the limit, and all of it a comment to the parser, so only the size can be the
  // reason for refusal.
  big << std::string(kMaxScenarioBytes + 1, '#');
  big.close();
  Write("bad.scenario", "wait 1\nwait nan\n");
  const struct {
    std::string path, reason;
  } cases[] = {{(dir_ / "fifo").string(), "not a regular file"},
               {"/dev/zero", "not a regular file"},
               {dir_.Path().string(), "not a regular file"},
               {(dir_ / "big.scenario").string(), "larger than"},
               {(dir_ / "missing.scenario").string(), "missing"},
               {(dir_ / "bad.scenario").string(), "bad.scenario:2: "}};
  for (const auto& c : cases) {
    std::string message;
    EXPECT_FALSE(LoadScenarioFile(c.path, message)) << c.path;
    EXPECT_NE(message.find(c.path), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace engine
