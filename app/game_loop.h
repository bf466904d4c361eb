// The main loop: one world, the systems every run needs, a host (window or headless), the
// build list, and either free play for N frames or a scenario.
#pragma once

#include <optional>
#include <string>

namespace outpost {

struct RunOptions {
  bool headless = false;
  std::string scenario;    // a file to follow
  std::string screenshot;  // written after the last of --frames
  long long frames = 0;    // 0: until quit
  std::optional<unsigned> seed;
  std::string scene;  // a name or a build position; empty: position 0
  std::string prefs;  // a store file; empty: the user's (in memory for scenarios)
  bool verbose = false;
  bool adsFill = true;          // the ad networks fill every request (off: none)
  float adVideoSeconds = 5.0f;  // how long a rewarded video plays
  bool autoplay = false;  // the autoplayer plays the player (a demo when nothing else is asked)
  int width = 1280, height = 720;
  int soldiers = 6;       // walking the proving ground (--soldiers)
  std::string record;     // write the run as a scenario file that replays it
  std::string dumpState;  // write the world's state at the end of the run
};

int RunGame(const RunOptions& options);

}  // namespace outpost
