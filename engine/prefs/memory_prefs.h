// MemoryPrefs: a store that lives only as long as the process; used by tests, as the default
// before the host picks a file, and as the fallback when no file can be written. Leans on
// PrefsCache.
#pragma once

#include <utility>

#include "engine/prefs/prefs_cache.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

class MemoryPrefs final : public PrefsStore {
 public:
  MemoryPrefs() = default;
  // Starts from values read elsewhere (a file that can be read but not written).
  explicit MemoryPrefs(PrefsCache initial) : cache_(std::move(initial)) {}

  std::int32_t GetInt(std::string_view key) const override { return cache_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return cache_.GetFloat(key); }
  bool HasKey(std::string_view key) const override { return cache_.Has(key); }
  void SetInt(std::string_view key, std::int32_t value) override { cache_.Set(key, value); }
  void SetFloat(std::string_view key, float value) override { cache_.Set(key, value); }

  void BeginTransaction() override { cache_.Begin(); }
  bool EndTransaction(bool commit) override;
  bool InTransaction() const override { return cache_.Depth() > 0; }

  bool Persistent() const override { return false; }

 private:
  PrefsCache cache_;
};

}  // namespace engine
