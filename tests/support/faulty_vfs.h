// FaultyVfs: an SQLite VFS over the default one that plays a troubled disk for the files in one
// folder: full (writes that would grow a file fail as on a full disk), read-only (as a file
// system mounted read-only), or failing reads (I/O errors). Files elsewhere, such as a private
// copy in the temporary folder, behave normally, as they would on another disk. While a
// FaultyVfsScope lives it is SQLite's default VFS. Our own file calls (fopen, rename, copies) do
// not go through it.
#pragma once

#include <filesystem>
#include <string>

namespace engine::test {

class FaultyVfs {
 public:
  static constexpr const char* kName = "outpost-faulty";

  // The one instance; registered with SQLite on first use.
  static FaultyVfs& Get();
  // Makes it SQLite's default VFS, or gives the default back to the one before.
  static void MakeDefault(bool on);

  // Faults apply to files whose path starts with `folder`.
  void SetFolder(const std::filesystem::path& folder);
  // Bytes the folder's disk may still grow by; negative: no limit. 0 is a full disk.
  void SetFreeSpace(long long bytes);
  void SetReadOnly(bool on);
  void SetReadErrors(bool on);
  void Reset();

  // Internals for the VFS callbacks.
  bool Applies(const char* path) const;
  long long freeSpace = -1;
  bool readOnly = false;
  bool readErrors = false;

 private:
  FaultyVfs() = default;
  std::string folder_;
};

// Puts the faults back when a test ends.
class FaultyVfsScope {
 public:
  explicit FaultyVfsScope(const std::filesystem::path& folder) {
    FaultyVfs::MakeDefault(true);
    FaultyVfs::Get().SetFolder(folder);
  }
  ~FaultyVfsScope() {
    FaultyVfs::Get().Reset();
    FaultyVfs::MakeDefault(false);
  }
  FaultyVfsScope(const FaultyVfsScope&) = delete;
  FaultyVfsScope& operator=(const FaultyVfsScope&) = delete;
  FaultyVfs* operator->() { return &FaultyVfs::Get(); }
};

}  // namespace engine::test
