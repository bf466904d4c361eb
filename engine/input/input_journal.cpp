#include "engine/input/input_journal.h"

namespace engine {
namespace {
struct JournalState {
  InputJournal::Listener listener;
  int muted = 0;
};
JournalState& J() {
  static JournalState j;
  return j;
}
}  // namespace

void InputJournal::SetListener(Listener listener) { J().listener = std::move(listener); }
bool InputJournal::listening() { return static_cast<bool>(J().listener); }

InputJournal::Mute::Mute() { ++J().muted; }
InputJournal::Mute::~Mute() { --J().muted; }

InputJournal::Entry::Entry(const FeedCall& call) {
  // mute_ is already up: this call is the outermost one when it is the only mute.
  JournalState& j = J();
  if (j.muted == 1 && j.listener) j.listener(call);
}

}  // namespace engine
