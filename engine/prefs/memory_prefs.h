// MemoryPrefs: a store that lives only as long as the process; used by tests, as the default
// before the host picks a file, and as the fallback when no file can be written. Leans on
// PrefsCache.
#pragma once

#include <string>
#include <utility>

#include "engine/prefs/prefs_cache.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

class MemoryPrefs final : public PrefsStore {
 public:
  MemoryPrefs() = default;
  // Stands in for a file that cannot be written: starts from what could be read of it, and
  // `trouble` says why progress is not kept.
  MemoryPrefs(PrefsCache initial, std::string trouble)
      : cache_(std::move(initial)), trouble_(std::move(trouble)) {}

  std::int32_t GetInt(std::string_view key) const override { return cache_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return cache_.GetFloat(key); }
  bool HasKey(std::string_view key) const override { return cache_.Has(key); }
  std::vector<std::pair<std::string, PrefsValue>> Entries() const override {
    return cache_.Entries();
  }
  bool SetInt(std::string_view key, std::int32_t value) override {
    cache_.Set(key, value);
    return true;
  }
  bool SetFloat(std::string_view key, float value) override {
    cache_.Set(key, value);
    return true;
  }

  void BeginTransaction() override { cache_.Begin(); }
  bool EndTransaction(bool commit) override;
  bool InTransaction() const override { return cache_.Depth() > 0; }

  bool Persistent() const override { return false; }
  std::string Trouble() const override { return trouble_; }

 private:
  PrefsCache cache_;
  std::string trouble_;
};

}  // namespace engine
