// Prefs: the static facade game code uses to keep progress (ints and floats under text keys).
// Every call goes to the current store; until the host sets one, an in-memory store is used.
// Leans on PrefsStore and MemoryPrefs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_store.h"

namespace engine {

class Prefs {
 public:
  // A missing key, or a key holding the other type, reads 0 / 0.0f. Keys are never deleted.
  static std::int32_t GetInt(std::string_view key);
  static float GetFloat(std::string_view key);
  // A write replaces whatever the key held, int or float. False when the store refused it; the
  // key then keeps its old value.
  static bool SetInt(std::string_view key, std::int32_t value);
  static bool SetFloat(std::string_view key, float value);
  // For engine code; the game never asks whether a key exists.
  static bool HasKey(std::string_view key);
  // Every key with its value, sorted by key (for engine code: recording a run).
  static std::vector<std::pair<std::string, PrefsValue>> Entries();
  // Why progress is not being kept (PrefsStore::Trouble); empty while it is.
  static std::string Trouble();

  // Makes `store` current. nullptr goes back to a fresh in-memory store. An open Transaction
  // keeps the store it began on alive and ends there.
  static void Use(std::unique_ptr<PrefsStore> store);
  static PrefsStore& Store();

  // Writes that belong together (a purchase) land together or not at all.
  //   Prefs::Transaction t;  ...SetInt()s...;  t.Commit();
  // Nothing lands until Commit(); a Transaction destroyed without Commit() (early return,
  // exception) rolls its writes back, in the cache too, and so does a commit the store refuses
  // (a full disk): a refused purchase leaves nothing behind. A Transaction begun while another is
  // open joins it: its Commit() hands the writes on to the outer one, and abandoning it makes
  // the outer one roll back as well.
  class Transaction {
   public:
    Transaction();                            // on the current store
    explicit Transaction(PrefsStore& store);  // the caller keeps `store` alive
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // True when the writes were kept (for a nested Transaction: handed on to the outer one).
    // Calling it again, or after Rollback(), does nothing and returns false.
    bool Commit();
    // Gives the writes up now instead of at destruction.
    void Rollback();
    bool Open() const { return open_; }

   private:
    std::shared_ptr<PrefsStore> keepAlive_;
    PrefsStore* store_;
    bool open_ = true;
  };
};

}  // namespace engine
