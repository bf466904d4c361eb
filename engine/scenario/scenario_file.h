// Reading a scenario file: a regular file of at most kMaxScenarioBytes, opened without
// blocking (a FIFO or a device is refused, never waited on), then parsed and checked.
// Leans on file_read and scenario_parser.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/scenario/scenario_parser.h"

namespace engine {

constexpr std::size_t kMaxScenarioBytes = 16u << 20;

// The parsed file, or nullopt with `message` (one line naming the file, and the line number
// when a line is malformed).
std::optional<ParsedScenario> LoadScenarioFile(const std::string& path, std::string& message);

}  // namespace engine
