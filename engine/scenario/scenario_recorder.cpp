/*
 * Writes a live run out as scenario lines that the parser accepts and the runner can replay. Open
 * writes the seed and hooks the input journal; Start adds the stored prefs, screen size and scene,
 * then the lines held back until then. From there input calls arrive through Heard, copied
 * commands through CommandStarts, and frames are counted in AfterFrame. Nearly everything goes
 * through Write, which puts the pending frame count first, so a line replays after the same number
 * of frames. Finish adds the expected end state and closes the file.
 */
#include "engine/scenario/scenario_recorder.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/scenario/world_state.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

constexpr long long kFramesPerLine = 60;  // a run that dies loses at most a second's count

std::string Shortest(float v) {
  char buf[32];
  // Without a format, to_chars gives the shortest text that reads back as the same float.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, r.ptr);
  // The parser reads a double, refuses one past the float range, and narrows it: where the
  // shortest text would not come back as v, say the double.
  const double d = std::strtod(s.c_str(), nullptr);
  // The largest float shows why: its short text 3.4028235e+38 reads as a double just above
  // FLT_MAX, which ParseDouble refuses, so the longer double text is written.
  if (!(std::fabs(d) <= FLT_MAX) || static_cast<float>(d) != v) {
    r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v));
    s.assign(buf, r.ptr);
  }
  return s;
}

bool Whole(const std::string& s) { return s.find_first_of(".e") == std::string::npos; }

// A float value for `prefs` and `expect prefs`, which tell floats by their '.'.
std::string FloatValue(float v) {
  std::string s = Shortest(v);
  // A stored 3.0 prints as 3, which `prefs` would replay through SetInt; 3.0 goes through
  // SetFloat.
  if (Whole(s)) s += ".0";
  return s;
}

const char* Phase(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Ended:
      return "ended";
    default:
      return "canceled";
  }
}

// Tests all the numbers a call carries, whichever of them its kind uses.
bool Finite(const FeedCall& c) {
  return std::isfinite(c.v.x) && std::isfinite(c.v.y) && std::isfinite(c.v3.x) &&
         std::isfinite(c.v3.y) && std::isfinite(c.v3.z) && std::isfinite(c.value);
}

std::string UpDown(bool down) { return down ? " down" : " up"; }

}  // namespace

ScenarioRecorder::~ScenarioRecorder() {
  // The listener holds `this`, so it must go before the recorder does. Finish closes the file
  // after removing it, and then nothing is left to do here.
  if (out_.is_open()) InputJournal::SetListener(nullptr);
}

std::string ScenarioRecorder::Word(const std::string& word) {
  // An empty word needs quotes or it would vanish from the line. The other characters listed would
  // split the word, start a comment or be read as quoting.
  if (!word.empty() && word.find_first_of(" \t\r\n\"\\#") == std::string::npos) return word;
  std::string q = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') q += '\\';
    // A line break cannot stand inside a one-line command, so it becomes a blank and that text
    // does not read back exactly.
    q += (c == '\n' || c == '\r') ? ' ' : c;
  }
  return q + "\"";
}

std::string ScenarioRecorder::Number(float value) {
  std::string s = Shortest(value);
  // Digits alone must fit an int; a larger whole number reads as the float it is.
  if (Whole(s) && std::fabs(static_cast<double>(value)) > std::numeric_limits<int>::max())
    s += ".0";
  return s;
}

std::string ScenarioRecorder::LineFor(const FeedCall& c) {
  using K = FeedCall::Kind;
  if (!Finite(c)) return "";
  auto pair = [](Vector2 v) { return Number(v.x) + " " + Number(v.y); };
  switch (c.kind) {
    case K::Key: {
      const std::string name(KeyName(c.key));
      // A key without a name yields no line, since the replay finds keys by name.
      return name.empty() ? "" : "input key " + Word(name) + UpDown(c.on);
    }
    case K::MouseMove:
      return "input mouse move " + pair(c.v);
    case K::MouseButton:
      return "input mouse button " + std::to_string(c.index) + UpDown(c.on);
    case K::MouseWheel:
      return "input mouse wheel " + pair(c.v);
    case K::MouseMotion:
      return "input mouse motion " + pair(c.v);
    case K::Touch:
      return "input touch " + std::to_string(c.index) + " " + Phase(c.phase) + " " + pair(c.v);
    case K::Acceleration:
      return "input tilt " + Number(c.v3.x) + " " + Number(c.v3.y) + " " + Number(c.v3.z);
    case K::GamepadConnected:
      return c.on ? "input pad connected " + Word(c.name) : "input pad disconnected";
    case K::GamepadAxis: {
      const std::string name(GamepadAxisName(c.axis));
      return name.empty() ? "" : "input pad " + Word(name) + " " + Number(c.value);
    }
    case K::ReleaseAll:
      return "input release";
    case K::SetAxis:
      return "input axis " + Word(c.name) + " " + Number(c.value);
    case K::ClearAxis:
      return "input axis " + Word(c.name) + " clear";
    case K::SetButton:
      return "input button " + Word(c.name) + UpDown(c.on);
    case K::Focus:
      return std::string("input focus ") + (c.on ? "gained" : "lost");
    case K::Pause:
      return std::string("input window ") + (c.on ? "minimised" : "restored");
  }
  return "";
}

bool ScenarioRecorder::Open(const std::string& path, unsigned seed,
                            const std::vector<std::string>& comment, std::string& message) {
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) {
    message = "record: cannot write " + path;
    return false;
  }
  path_ = path;
  seed_ = seed;
  for (const std::string& line : comment) out_ << "# " << line << "\n";
  // Has to be the first line that is not a comment, as the parser takes a seed nowhere else.
  out_ << "seed " << seed << "\n";
  out_.flush();
  // The callback keeps a pointer to this recorder, which must therefore stay where it is until
  // Finish or the destructor removes it.
  InputJournal::SetListener([this](const FeedCall& c) { Heard(c); });
  Log::Write("record: writing the run to " + path);
  return true;
}

void ScenarioRecorder::Start(const std::string& scene) {
  // A second call does nothing, so the opening lines are written once.
  if (!out_.is_open() || started_) return;
  started_ = true;
  for (const auto& [key, value] : Prefs::Entries()) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      Write("prefs " + Word(key) + " " + std::to_string(*i));
    } else if (const float f = std::get<float>(value); std::isfinite(f)) {
      Write("prefs " + Word(key) + " " + FloatValue(f));
    } else {
      Write("# prefs " + Word(key) + " holds a number no scenario line can write; left out");
    }
  }
  screenW_ = Screen::width();
  screenH_ = Screen::height();
  Write("input screen " + std::to_string(screenW_) + " " + std::to_string(screenH_));
  // Comes after the prefs and screen lines because the parser allows a scene only behind those.
  // The early lines follow it, since an ordinary input line before it would make the parser refuse
  // the scene.
  Write("scene " + Word(scene));
  for (const std::string& line : early_) Write(line);
  early_.clear();
}

void ScenarioRecorder::Heard(const FeedCall& c) {
  using K = FeedCall::Kind;
  const std::string line = LineFor(c);
  if (line.empty()) {
    Log::Warning("record: an input call with a number that is not finite is left out");
    return;
  }
  // Nothing hears focus news before the first scene; queued input waits for the first frame.
  if (started_ || (c.kind != K::Focus && c.kind != K::Pause)) Copy(line);
}

void ScenarioRecorder::Copy(const std::string& line) {
  if (started_)
    Write(line);
  else
    early_.push_back(line);
}

void ScenarioRecorder::BeforeFrame() {
  if (!started_ || inCommand_) return;
  // No FeedCall kind carries a screen size, so a change is found by comparing, before the frame
  // that would see it.
  if (Screen::width() == screenW_ && Screen::height() == screenH_) return;
  screenW_ = Screen::width();
  screenH_ = Screen::height();
  Write("input screen " + std::to_string(screenW_) + " " + std::to_string(screenH_));
}

void ScenarioRecorder::AfterFrame() {
  // Frames run inside a copied line are not counted: a replayed `drag` runs its own, and counting
  // them would run them twice.
  if (!started_ || inCommand_) return;
  // With nothing else to write, 150 frames become two lines of 60 and a last one of 30 from
  // Finish.
  if (++frames_ >= kFramesPerLine) WriteFrames();
}

void ScenarioRecorder::CommandStarts(const ScenarioCommand& c) {
  const std::string& v = c.verb;
  // Input, frames and the start are recorded as they happen; the replay has its own seed and
  // ends where this run ends.
  if (v == "input" || v == "wait" || v == "frames" || v == "seed" || v == "quit") return;
  if (v == "scene") {
    const int index = SceneManager::FindBuildIndex(c.args[0]);
    // A scene given by its position is written by name; one that is not found is kept as it was
    // typed.
    Start(index >= 0 ? SceneManager::GetSceneNameByBuildIndex(index) : c.args[0]);
    return;
  }
  if (!started_) return;  // a leading prefs line: the store at the start holds it
  // Written before the command runs, so frames counted up to now go ahead of it.
  Write(c.text);
  inCommand_ = true;
  // Held until CommandEnds, so input fed by the command is not recorded beside the line that will
  // feed it again.
  mute_.emplace();
}

void ScenarioRecorder::CommandEnds(const ScenarioCommand&) {
  inCommand_ = false;
  mute_.reset();
}

void ScenarioRecorder::Finish() {
  if (!out_.is_open() || finished_) return;
  finished_ = true;
  WriteFrames();
  Write("# the state the run ended in");
  Write("expect scene " + Word(SceneManager::GetActiveScene().name));
  // A float that is not finite gets no `expect prefs` line.
  for (const auto& [key, value] : Prefs::Entries()) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
      Write("expect prefs " + Word(key) + " " + std::to_string(*i));
    else if (const float f = std::get<float>(value); std::isfinite(f))
      Write("expect prefs " + Word(key) + " " + FloatValue(f));
  }
  Write("expect state " + WorldStateDigest());
  InputJournal::SetListener(nullptr);
  out_.close();
  Log::Write("record: the run is in " + path_);
}

void ScenarioRecorder::WriteFrames() {
  if (frames_ == 0) return;
  // Goes straight to the stream: Write calls this method first, so using it here would recurse.
  out_ << "frames " << frames_ << "\n";
  frames_ = 0;
  out_.flush();
}

void ScenarioRecorder::Write(const std::string& line) {
  // Lines arriving before Open or after Finish are dropped. With 12 frames pending, a key press
  // gives `frames 12` and then the input line.
  if (!out_.is_open()) return;
  WriteFrames();
  out_ << line << "\n";
  out_.flush();
}

}  // namespace engine
