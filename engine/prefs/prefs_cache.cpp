/*
 * Keeps the live values in one map and, during a transaction, the old values of touched keys in an
 * undo map. Set() writes straight to the live map, so reads inside a transaction see new values;
 * the outermost End() drops the undo entries or plays them back.
 */
#include "engine/prefs/prefs_cache.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

std::vector<std::pair<std::string, PrefsValue>> PrefsCache::Entries() const {
  std::vector<std::pair<std::string, PrefsValue>> out(values_.begin(), values_.end());
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

const PrefsValue* PrefsCache::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::int32_t PrefsCache::GetInt(std::string_view key) const {
  const PrefsValue* v = Find(key);
  const std::int32_t* i = v ? std::get_if<std::int32_t>(v) : nullptr;
  return i ? *i : 0;
}

float PrefsCache::GetFloat(std::string_view key) const {
  const PrefsValue* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : 0.0f;
}

void PrefsCache::Set(std::string_view key, PrefsValue value) {
  auto it = values_.find(key);
  // Only the first write counts: a key at 5 set to 7, then 9, must roll back to 5.
  if (depth_ > 0 && undo_.find(key) == undo_.end()) {
    undo_.emplace(std::string(key),
                  it == values_.end() ? std::nullopt : std::optional<PrefsValue>(it->second));
  }
  if (it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
}

void PrefsCache::Begin() {
  if (depth_ == 0) {
    undo_.clear();
    doomed_ = false;
  }
  ++depth_;
}

PrefsCache::EndResult PrefsCache::End(bool commit, const std::function<bool()>& land) {
  if (!commit) doomed_ = true;
  // An inner end restores nothing itself; doomed_ stays set for the outermost end.
  if (--depth_ > 0) return {false, !doomed_};
  if (commit && doomed_) {
    Log::Warning("prefs: transaction rolled back because a nested transaction was abandoned");
  }
  // A doomed transaction never reaches land(), and the undo entries are still there if land()
  // returns false.
  const bool keep = !doomed_ && (!land || land());
  if (!keep) {
    for (auto& [key, old] : undo_) {
      if (old) {
        values_.insert_or_assign(key, *old);
      } else {
        values_.erase(key);
      }
    }
  }
  undo_.clear();
  doomed_ = false;
  return {true, keep};
}

}  // namespace engine
