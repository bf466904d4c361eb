// PrefsCache: the in-memory key/value map behind every store, with the bookkeeping that lets an
// abandoned transaction put the old values back. Leans on Log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/prefs/prefs_store.h"

namespace engine {

class PrefsCache {
 public:
  const PrefsValue* Find(std::string_view key) const;
  std::int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  std::size_t Size() const { return values_.size(); }
  void ForEach(const std::function<void(const std::string&, const PrefsValue&)>& visit) const {
    for (const auto& [key, value] : values_) visit(key, value);
  }
  // Every key with its value, sorted by key.
  std::vector<std::pair<std::string, PrefsValue>> Entries() const;

  // Inside a transaction the first write to a key remembers what it held before.
  void Set(std::string_view key, PrefsValue value);

  struct EndResult {
    bool outermost = false;  // this end closed the outermost transaction
    bool keep = false;       // the writes stand (for an inner end: nothing has doomed them yet)
  };
  void Begin();
  // Ending the outermost transaction without keeping restores every value it touched. When it
  // would keep, `land` (if given) is asked to put the writes on disk first; false from it
  // restores the values too, so the cache never holds what the disk refused.
  // Precondition: Depth() > 0.
  EndResult End(bool commit, const std::function<bool()>& land = {});
  int Depth() const { return depth_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  template <typename T>
  using Map = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

  Map<PrefsValue> values_;
  Map<std::optional<PrefsValue>> undo_;  // value before the transaction; nullopt = was missing
  int depth_ = 0;
  bool doomed_ = false;  // an inner transaction was abandoned
};

}  // namespace engine
