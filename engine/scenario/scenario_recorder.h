// ScenarioRecorder: writes a run as a scenario file that plays it again (outpost --record).
// The file starts with what the run started from: the seed, every key of the progress store,
// the screen size and the first scene. Then come the InputFeed calls of devices and scripts,
// as InputJournal reports them, each as the `input` line that makes the same call, between
// `frames N` lines counting the frames that ran; scenario lines that are not input (click,
// call, set, drag, ads, expect, ...) are copied as they stand, and what they feed InputFeed
// themselves is left out. It ends with the state the run ended in: the scene, every key of the
// store and the digest of the world's whole state. Lines go out as they are made, so a run
// that dies leaves what led up to it.
// Leans on InputJournal, the scenario runner's observer, world_state and Prefs.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_journal.h"
#include "engine/scenario/scenario_runner.h"

namespace engine {

class ScenarioRecorder final : public ScenarioObserver {
 public:
  ScenarioRecorder() = default;
  ~ScenarioRecorder() override;
  ScenarioRecorder(const ScenarioRecorder&) = delete;
  ScenarioRecorder& operator=(const ScenarioRecorder&) = delete;

  // Creates the file and starts listening to InputJournal. `comment` lines open the file (how
  // to replay it). False with a message when the file cannot be written.
  bool Open(const std::string& path, unsigned seed, const std::vector<std::string>& comment,
            std::string& message);
  // The first scene is about to load: the store as the run found it, the screen, the scene.
  void Start(const std::string& scene);
  // After the host's events, before the frame runs; then after it ran.
  void BeforeFrame();
  void AfterFrame();
  // The run is over: the frames still uncounted, then the end state to expect.
  void Finish();
  // A line that plays what the application itself did between frames (the autoplay demo's
  // `load`, `autoplay on`); before the first scene it waits for the scene's line.
  void Copy(const std::string& line);

  void CommandStarts(const ScenarioCommand& c) override;
  void CommandEnds(const ScenarioCommand& c) override;

  // The scenario line that makes this call again; "" for a call no line can make (a number
  // that is not finite).
  static std::string LineFor(const FeedCall& call);
  // A word as the scenario parser reads it back: in quotes when it must be.
  static std::string Word(const std::string& word);
  // A number that reads back as exactly this float.
  static std::string Number(float value);

 private:
  void Heard(const FeedCall& call);
  void Write(const std::string& line);  // the frames counted so far first
  void WriteFrames();

  std::ofstream out_;
  std::string path_;
  unsigned seed_ = 1;
  bool started_ = false;
  bool finished_ = false;
  std::vector<std::string> early_;  // lines made before the first scene loaded
  long long frames_ = 0;            // run since the last line
  bool inCommand_ = false;          // a copied line is running: its frames and input are its own
  std::optional<InputJournal::Mute> mute_;
  int screenW_ = 0, screenH_ = 0;
};

}  // namespace engine
