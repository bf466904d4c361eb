// CommitCounterFile: the number of the store's last commit, kept in a small file beside it
// ("<store>.commits"). The store holds the same number inside; a store found holding less than
// this file says has gone back in time (a damaged -wal makes SQLite drop commits without a word).
// The file is written after each commit lands, so it can lag behind the store (a kill between
// the two) but never run ahead of it. Leans on POSIX.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::prefs_detail {

class CommitCounterFile {
 public:
  static std::filesystem::path For(const std::filesystem::path& store);

  // The number in the file; nullopt when there is none or it fails its check (`why` says which).
  static std::optional<std::int64_t> Read(const std::filesystem::path& file, std::string* why);

  CommitCounterFile() = default;
  ~CommitCounterFile();
  CommitCounterFile(const CommitCounterFile&) = delete;
  CommitCounterFile& operator=(const CommitCounterFile&) = delete;

  // Opens (creating) the file for writing; false with `error` filled in.
  bool Open(const std::filesystem::path& file, std::string& error);
  // Overwrites the number in place: one small write, no sync (a lost write only lags).
  bool Write(std::int64_t commits);
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine::prefs_detail
