// The state of the running world as text, for telling two runs apart: the clock, the random
// stream, the active scene, every object of the loaded scenes (its path, flags and transform)
// with every component and the exact value of each of its fields (but those that read what the
// window drew, FieldInfo::viewOnly), and the progress store.
// Two runs that played the same input from the same start write the same text; `expect state`
// compares its digest, and --dump-state writes it out to find where two runs parted.
// Leans on World, the type registry and Prefs.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The whole state, one line per object, component and store key.
std::string DescribeWorldState();
// FNV-1a 64 of DescribeWorldState(), as 16 lower-case hex digits.
std::string WorldStateDigest();
// The log lines kept so far (the part of a run's story --dump-state adds after the state).
std::string DescribeLog();

}  // namespace engine
