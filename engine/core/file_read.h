// ReadRegularFile: the one way loaders read a whole file from outside. Only a regular file is
// read, it is opened without blocking (a FIFO or a device at the path is refused, never waited
// on) and one larger than the cap is refused before anything is allocated. Leans on POSIX.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

enum class FileRead { kRead, kMissing, kRefused };

// Fills `out` with the file's bytes. kMissing when nothing is at `path`; kRefused with `why`
// (one line) for anything else that is not a readable regular file of at most `maxBytes`.
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                         std::string* why = nullptr);
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes,
                         std::vector<unsigned char>& out, std::string* why = nullptr);

}  // namespace engine
