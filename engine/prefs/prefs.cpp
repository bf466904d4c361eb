/*
 * Forwards the static calls to one shared current store. A default-constructed transaction shares
 * ownership of that store, so Use() can swap in another while the transaction still ends where it
 * began.
 */
#include "engine/prefs/prefs.h"

#include <utility>

#include "engine/prefs/memory_prefs.h"

namespace engine {
namespace {

// Created on first use and returned by reference, so Use() replaces it in place.
std::shared_ptr<PrefsStore>& Current() {
  static std::shared_ptr<PrefsStore> current;
  if (!current) current = std::make_shared<MemoryPrefs>();
  return current;
}

}  // namespace

std::int32_t Prefs::GetInt(std::string_view key) { return Store().GetInt(key); }
float Prefs::GetFloat(std::string_view key) { return Store().GetFloat(key); }
bool Prefs::SetInt(std::string_view key, std::int32_t value) { return Store().SetInt(key, value); }
bool Prefs::SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
std::vector<std::pair<std::string, PrefsValue>> Prefs::Entries() { return Store().Entries(); }
std::string Prefs::Trouble() { return Store().Trouble(); }

void Prefs::Use(std::unique_ptr<PrefsStore> store) {
  if (store) {
    Current() = std::move(store);
  } else {
    Current() = std::make_shared<MemoryPrefs>();
  }
}

PrefsStore& Prefs::Store() { return *Current(); }

// keepAlive_ is declared before store_ and so is initialised first; store_ is read from it.
Prefs::Transaction::Transaction() : keepAlive_(Current()), store_(keepAlive_.get()) {
  store_->BeginTransaction();
}

Prefs::Transaction::Transaction(PrefsStore& store) : store_(&store) { store_->BeginTransaction(); }

Prefs::Transaction::~Transaction() { Rollback(); }

bool Prefs::Transaction::Commit() {
  if (!open_) return false;
  // Cleared before the call, so the destructor's Rollback() cannot end the same transaction twice.
  open_ = false;
  return store_->EndTransaction(true);
}

void Prefs::Transaction::Rollback() {
  if (!open_) return;
  open_ = false;
  store_->EndTransaction(false);
}

}  // namespace engine
