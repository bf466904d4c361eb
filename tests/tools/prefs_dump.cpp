// prefs_dump FILE KEY...: opens the progress store at FILE as the game does and prints
// "KEY INT FLOAT" for each key (what it reads as an int and as a float). Used by
// scripts/crash_soak.sh to read a store left by a killed run.
#include <cstdio>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_prefs.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: prefs_dump FILE KEY...\n");
    return 2;
  }
  auto store = engine::SqlitePrefs::Open(argv[1]);
  if (!store->Persistent()) return 1;
  for (int i = 2; i < argc; ++i)
    std::printf("%s %d %g\n", argv[i], store->GetInt(argv[i]),
                static_cast<double>(store->GetFloat(argv[i])));
  return 0;
}
