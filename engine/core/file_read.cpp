/*
 * Loads a regular file whole into a string or byte vector with POSIX calls; both overloads share
 * the Read template. Type and size are checked on the open descriptor, so they describe the very
 * file being read, even if the path changes meanwhile. The contents of out count only when kRead
 * is returned.
 */
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

FileRead Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return FileRead::kRefused;
}

template <class Bytes>
FileRead Read(const std::string& path, std::size_t maxBytes, Bytes& out, std::string* why) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return FileRead::kMissing;
    return Refuse(why, std::string("cannot be opened: ") + std::strerror(errno));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    return Refuse(why, std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Refuse(why, "not a regular file");
  // The sign is tested before the cast, which would turn a negative size into a huge one. The cap
  // is inclusive: with maxBytes 100, 100 bytes pass and 101 are refused.
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
    return Refuse(why, "larger than " + std::to_string(maxBytes) + " bytes");
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  // One read may deliver less than asked: 10 bytes may come as 6, then 4 at offset 6. Bytes
  // appended after fstat are not read.
  while (got < out.size()) {
    const ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Refuse(why, std::string("cannot be read: ") + std::strerror(errno));
    if (n == 0) break;  // it shrank while being read
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return FileRead::kRead;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                         std::string* why) {
  return Read(path, maxBytes, out, why);
}

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes,
                         std::vector<unsigned char>& out, std::string* why) {
  return Read(path, maxBytes, out, why);
}

}  // namespace engine
