/*
 * Passes SQLite's file calls on to the default VFS and answers some of them with errors for files
 * in one chosen folder. Open decides once per file whether it lies in that folder, and installs
 * the method table through which later calls arrive. Those calls unwrap the File and read the
 * shared FaultyVfs settings each time, so a fault switched on reaches files already open, while an
 * open file keeps the folder decision made for it. Databases, journals and the WAL index all draw
 * on the same freeSpace count.
 */
#include "tests/support/faulty_vfs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace engine::test {
namespace {

// A file of ours wraps the default VFS's file, which sits right behind it in the same block.
struct File {
  // Must stay the first member: SQLite only knows this base, and Of casts its address back to the
  // whole File.
  sqlite3_file base;
  sqlite3_file* real;
  bool faulty;  // in the troubled folder
  bool mainDb;
  std::string shmPath;
};

// The default VFS before ours took its place.
sqlite3_vfs* Real() {
  // Looked up once and kept, because after MakeDefault(true) the same lookup would return our own
  // VFS and every forwarded call would come back here.
  static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  return real;
}
FaultyVfs& Faults() { return FaultyVfs::Get(); }
File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* RealOf(sqlite3_file* f) { return Of(f)->real; }

long long FileSize(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Takes `growth` bytes of the free space; false on a full disk.
bool Take(const File* f, long long growth) {
  // Files elsewhere, an unlimited disk and writes that do not grow the file cost nothing.
  // Shrinking gives no space back.
  if (!f->faulty || Faults().freeSpace < 0 || growth <= 0) return true;
  // All or nothing: with 1000 bytes left, a growth of 4096 is refused and the 1000 remain for a
  // smaller write.
  if (growth > Faults().freeSpace) return false;
  Faults().freeSpace -= growth;
  return true;
}

int Close(sqlite3_file* f) {
  const int rc = RealOf(f)->pMethods ? RealOf(f)->pMethods->xClose(RealOf(f)) : SQLITE_OK;
  // SQLite frees the block as raw memory and runs no destructors, so the string Open built in
  // place is destroyed by hand.
  Of(f)->shmPath.~basic_string();
  return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
  // Only the main database fails to read; its journal and WAL still read normally.
  if (Of(f)->faulty && Of(f)->mainDb && Faults().readErrors) return SQLITE_IOERR_READ;
  return RealOf(f)->pMethods->xRead(RealOf(f), p, n, at);
}
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  sqlite3_int64 size = 0;
  RealOf(f)->pMethods->xFileSize(RealOf(f), &size);
  if (Of(f)->faulty && Faults().readOnly) return SQLITE_READONLY;
  // Growth is the write's end less the present size. In a file of 4096 bytes, writing 4096 at
  // offset 4096 takes 4096 from the free space, while writing them at offset 0 takes none.
  if (!Take(Of(f), at + n - size)) return SQLITE_FULL;
  return RealOf(f)->pMethods->xWrite(RealOf(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  sqlite3_int64 now = 0;
  RealOf(f)->pMethods->xFileSize(RealOf(f), &now);
  if (!Take(Of(f), size - now)) return SQLITE_FULL;
  return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
}
int Sync(sqlite3_file* f, int flags) { return RealOf(f)->pMethods->xSync(RealOf(f), flags); }
int Size(sqlite3_file* f, sqlite3_int64* out) {
  return RealOf(f)->pMethods->xFileSize(RealOf(f), out);
}
int Lock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
int Reserved(sqlite3_file* f, int* out) {
  return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
}
int Control(sqlite3_file* f, int op, void* arg) {
  return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
}
int Sector(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
int Device(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
// The WAL index: on a full disk a new region cannot be allocated; on a read-only file system
// a missing index cannot be made and an existing one is mapped read-only.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  File* file = Of(f);
  if (file->faulty && Faults().readOnly && FileSize(file->shmPath) < 0) return SQLITE_CANTOPEN;
  if (extend && file->faulty && Faults().freeSpace >= 0) {
    // Regions count from 0, so region 1 of 32768 bytes needs a file of 65536. If 32768 are there
    // already, only the other 32768 are taken; a missing file counts as 0.
    const long long need = static_cast<long long>(region + 1) * size;
    const long long have = std::max(0LL, FileSize(file->shmPath));
    if (need > have && !Take(file, need - have)) return SQLITE_IOERR_SHMSIZE;
  }
  const int rc = RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
  // With this code SQLite still uses the mapped region, but knows that it must not write to it.
  if (rc == SQLITE_OK && file->faulty && Faults().readOnly) return SQLITE_READONLY;
  return rc;
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  *out = nullptr;  // no memory mapping: every read goes through Read
  (void)f, (void)at, (void)n;
  return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 tells SQLite that the shared memory and the fetch methods are present. The entries are
// matched by position, so their order must follow sqlite3_io_methods.
const sqlite3_io_methods kMethods = {
    3,       Close,  Read,   Write,  Truncate, Sync,       Size,     Lock,  Unlock, Reserved,
    Control, Sector, Device, ShmMap, ShmLock,  ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = Of(f);
  // SQLite calls xClose after a failed open if pMethods is set. It stays null until the real open
  // succeeds, which is why each failing path below destroys the string itself.
  file->base.pMethods = nullptr;
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  // Temporary files may come without a name, and those are never faulty.
  file->faulty = name && Faults().Applies(name);
  file->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  new (&file->shmPath) std::string(name ? std::string(name) + "-shm" : std::string());
  if (file->faulty && Faults().readOnly && (flags & SQLITE_OPEN_READWRITE)) {
    if (FileSize(name) < 0) {
      file->shmPath.~basic_string();
      return SQLITE_CANTOPEN;
    }
    // An existing file still opens, but only for reading, and outFlags then tells SQLite so.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  int realFlags = flags;
  const int rc = Real()->xOpen(Real(), name, file->real, flags, &realFlags);
  if (outFlags) *outFlags = realFlags;
  if (rc != SQLITE_OK) {
    file->shmPath.~basic_string();
    return rc;
  }
  file->base.pMethods = &kMethods;
  return SQLITE_OK;
}
int Delete(sqlite3_vfs*, const char* name, int sync) {
  if (Faults().Applies(name) && Faults().readOnly) return SQLITE_IOERR_DELETE;
  return Real()->xDelete(Real(), name, sync);
}
// Only the question whether a file is writable gets a changed answer; whether it exists is still
// answered truly.
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  const int rc = Real()->xAccess(Real(), name, flags, out);
  if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && Faults().Applies(name) &&
      Faults().readOnly)
    *out = 0;
  return rc;
}
int FullPath(sqlite3_vfs*, const char* name, int n, char* out) {
  return Real()->xFullPathname(Real(), name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return Real()->xDlOpen(Real(), name); }
void DlError(sqlite3_vfs*, int n, char* out) { Real()->xDlError(Real(), n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
  return Real()->xDlSym(Real(), h, sym);
}
void DlClose(sqlite3_vfs*, void* h) { Real()->xDlClose(Real(), h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return Real()->xRandomness(Real(), n, out); }
int Sleep(sqlite3_vfs*, int us) { return Real()->xSleep(Real(), us); }
int Now(sqlite3_vfs*, double* out) { return Real()->xCurrentTime(Real(), out); }
int LastError(sqlite3_vfs*, int n, char* out) { return Real()->xGetLastError(Real(), n, out); }
int Now64(sqlite3_vfs*, sqlite3_int64* out) { return Real()->xCurrentTimeInt64(Real(), out); }

sqlite3_vfs MakeVfs() {
  sqlite3_vfs v{};
  v.iVersion = 2;
  // SQLite allocates this many bytes per open file: our File, then the room the default VFS needs
  // for its own.
  v.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
  v.mxPathname = Real()->mxPathname;
  v.zName = FaultyVfs::kName;
  v.xOpen = Open;
  v.xDelete = Delete;
  v.xAccess = Access;
  v.xFullPathname = FullPath;
  v.xDlOpen = DlOpen;
  v.xDlError = DlError;
  v.xDlSym = DlSym;
  v.xDlClose = DlClose;
  v.xRandomness = Randomness;
  v.xSleep = Sleep;
  v.xCurrentTime = Now;
  v.xGetLastError = LastError;
  v.xCurrentTimeInt64 = Now64;
  return v;
}

sqlite3_vfs& Vfs() {
  // MakeVfs calls Real, so the default VFS is remembered before ours is registered. The 0 below
  // registers ours without making it the default.
  static sqlite3_vfs vfs = MakeVfs();
  static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  (void)registered;
  return vfs;
}

}  // namespace

FaultyVfs& FaultyVfs::Get() {
  static FaultyVfs faults;
  Vfs();
  return faults;
}

// Registering a VFS again is allowed and just changes which one is the default, so this can be
// switched back and forth.
void FaultyVfs::MakeDefault(bool on) { sqlite3_vfs_register(on ? &Vfs() : Real(), 1); }

void FaultyVfs::SetFolder(const std::filesystem::path& folder) {
  folder_ = std::filesystem::absolute(folder).lexically_normal().string();
  // The closing slash keeps a folder /tmp/a from also matching /tmp/ab/x.db, as Applies compares
  // plain prefixes.
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}
void FaultyVfs::SetFreeSpace(long long bytes) { freeSpace = bytes; }
void FaultyVfs::SetReadOnly(bool on) { readOnly = on; }
void FaultyVfs::SetReadErrors(bool on) { readErrors = on; }
void FaultyVfs::Reset() {
  // With no folder set, Applies matches nothing, so files opened from here on behave normally.
  folder_.clear();
  freeSpace = -1;
  readOnly = readErrors = false;
}

bool FaultyVfs::Applies(const char* path) const {
  return path && !folder_.empty() && std::strncmp(path, folder_.c_str(), folder_.size()) == 0;
}

}  // namespace engine::test
