/*
 * Keeps a commit number in a small file of its own, whose path For derives from the store's path.
 * Write stores the number together with a hash of it, and Read gives the number back only if the
 * hash still matches. Open must succeed before Write can, while Read opens the file for itself.
 */
#include "engine/prefs/commit_counter_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/fnv1a.h"

namespace engine::prefs_detail {
namespace {

constexpr std::size_t kSize = 16;  // the number, then its check, both little-endian

std::uint64_t Check(std::int64_t commits) {
  Fnv1a64 h;
  h.Add("outpost-commits", 15);
  h.AddValue(commits);
  return h.value();
}

}  // namespace

std::filesystem::path CommitCounterFile::For(const std::filesystem::path& store) {
  return std::filesystem::path(store.string() + ".commits");
}

std::optional<std::int64_t> CommitCounterFile::Read(const std::filesystem::path& file,
                                                    std::string* why) {
  // O_NONBLOCK keeps the open from hanging if the path is a named pipe.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = errno == ENOENT ? "it is missing" : std::strerror(errno);
    return std::nullopt;
  }
  // One byte more than the format, so that a file that is too long reads as 17 bytes and is
  // refused.
  unsigned char bytes[kSize + 1] = {};
  const ssize_t got = ::pread(fd, bytes, sizeof bytes, 0);
  ::close(fd);
  std::int64_t commits = 0;
  std::uint64_t check = 0;
  std::memcpy(&commits, bytes, sizeof commits);
  std::memcpy(&check, bytes + sizeof commits, sizeof check);
  if (got != static_cast<ssize_t>(kSize) || check != Check(commits) || commits < 0) {
    if (why) *why = "it fails its check";
    return std::nullopt;
  }
  return commits;
}

CommitCounterFile::~CommitCounterFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool CommitCounterFile::Open(const std::filesystem::path& file, std::string& error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // Cuts a longer file to 16 bytes and fills a shorter one with zeros; a file of the right size
  // keeps its contents until Write.
  if (fd_ < 0 || ::ftruncate(fd_, kSize) != 0) {
    error = std::strerror(errno);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  return fd_ >= 0;
}

bool CommitCounterFile::Write(std::int64_t commits) {
  if (fd_ < 0) return false;
  unsigned char bytes[kSize];
  const std::uint64_t check = Check(commits);
  std::memcpy(bytes, &commits, sizeof commits);
  std::memcpy(bytes + sizeof commits, &check, sizeof check);
  return ::pwrite(fd_, bytes, sizeof bytes, 0) == static_cast<ssize_t>(kSize);
}

}  // namespace engine::prefs_detail
