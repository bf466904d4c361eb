/*
 * Ends a cache transaction, refusing an unmatched end because PrefsCache::End() needs a positive
 * depth.
 */
#include "engine/prefs/memory_prefs.h"

#include "engine/core/log.h"

namespace engine {

bool MemoryPrefs::EndTransaction(bool commit) {
  if (cache_.Depth() == 0) {
    Log::Warning("prefs: transaction ended that was never begun");
    return false;
  }
  return cache_.End(commit).keep;
}

}  // namespace engine
