// PrefsStore: the interface every preference store offers (int and float values under text keys,
// nested transactions). The game reaches it through the Prefs facade. Leans on nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One stored value. Ints and floats share one key space; the alternative held is the key's type.
using PrefsValue = std::variant<std::int32_t, float>;

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  // A missing key, or a key holding the other type, reads 0 / 0.0f.
  virtual std::int32_t GetInt(std::string_view key) const = 0;
  virtual float GetFloat(std::string_view key) const = 0;
  // True when the key holds a value of either type.
  virtual bool HasKey(std::string_view key) const = 0;
  // Every key with its value, sorted by key (what a recorded run starts from).
  virtual std::vector<std::pair<std::string, PrefsValue>> Entries() const { return {}; }

  // A write replaces whatever the key held, whatever its type. False when the store refused it:
  // then the key keeps its old value, in memory too; inside a transaction a refused write dooms
  // the whole transaction, whose outermost commit then returns false.
  virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
  virtual bool SetFloat(std::string_view key, float value) = 0;

  // Transactions nest; an inner one joins the outermost. Only the outermost end decides whether
  // the writes land, and an abandoned inner transaction makes the outermost one roll back too.
  // EndTransaction(true) returns true when the writes were kept (for an inner end: handed on to the
  // outer transaction); EndTransaction(false) always returns false. Prefer Prefs::Transaction.
  virtual void BeginTransaction() = 0;
  virtual bool EndTransaction(bool commit) = 0;
  virtual bool InTransaction() const = 0;

  // False for a store whose values end with the process.
  virtual bool Persistent() const = 0;
  // Why progress is not being kept now, in one line: the file could only be read, or its last
  // write was refused. Empty while progress is kept, and for stores never meant to keep it (an
  // in-memory store a test or a scenario asked for).
  virtual std::string Trouble() const { return {}; }

 protected:
  PrefsStore() = default;
  PrefsStore(const PrefsStore&) = default;
  PrefsStore& operator=(const PrefsStore&) = default;
};

}  // namespace engine
