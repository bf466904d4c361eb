// A Prefs store for tests that keeps every write in order, on top of an in-memory store.
#pragma once

#include <string>
#include <vector>

#include "engine/prefs/memory_prefs.h"

namespace outpost::test {

class RecordingPrefs final : public engine::PrefsStore {
 public:
  struct Write {
    std::string key;
    bool isFloat;
    float value;
  };
  std::vector<Write>* log;  // outlives the store (Prefs owns the store)

  explicit RecordingPrefs(std::vector<Write>* sink) : log(sink) {}
  std::int32_t GetInt(std::string_view key) const override { return inner_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return inner_.GetFloat(key); }
  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  bool SetInt(std::string_view key, std::int32_t v) override {
    log->push_back({std::string(key), false, static_cast<float>(v)});
    return inner_.SetInt(key, v);
  }
  bool SetFloat(std::string_view key, float v) override {
    log->push_back({std::string(key), true, v});
    return inner_.SetFloat(key, v);
  }
  void BeginTransaction() override { inner_.BeginTransaction(); }
  bool EndTransaction(bool commit) override { return inner_.EndTransaction(commit); }
  bool InTransaction() const override { return inner_.InTransaction(); }
  bool Persistent() const override { return false; }

 private:
  engine::MemoryPrefs inner_;
};

}  // namespace outpost::test
