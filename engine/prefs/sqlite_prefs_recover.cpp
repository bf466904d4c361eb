/*
 * Decides what a store goes on with after its file was inspected: the file's own values, its last
 * good copy, or a mix of both. Recover() makes a Recoverer, whose constructor reads the copy;
 * Run() picks the path, and its helpers fill one shared Recovery with values, a counter and, when
 * the file must be replaced, the reason. The preference file is not changed here; losses are
 * logged and the caller acts on the result. Run() moves the members out, so it can be called only
 * once.
 */
#include "engine/prefs/sqlite_prefs_recover.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/prefs_last_good.h"
#include "engine/prefs/prefs_record.h"

namespace engine::prefs_detail {
namespace fs = std::filesystem;

namespace {

// A key as read from a damaged file may hold anything; the log gets it printable.
std::string Printable(const std::string& key) {
  std::string out = "\"";
  for (unsigned char c : key) {
    // Quotes and backslashes are escaped too, so a key cannot seem to end its quoted text early:
    // a"b comes out as a\x22b.
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out + "\"";
}

std::string Text(const PrefsValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(std::get<float>(value)));
  return text;
}

std::string Change(std::optional<std::int64_t> commits) {
  return commits ? "change " + std::to_string(*commits) : "an unknown change";
}

class Recoverer {
 public:
  Recoverer(const fs::path& path, Inspection main, std::optional<std::int64_t> expected)
      : path_(path), main_(std::move(main)), expected_(expected) {
    good_ = InspectQuietFile(LastGoodPath(path));
    haveGood_ = good_.verdict == Verdict::kHealthy && !good_.fresh;
    // The highest number known from the three places wins, so numbering does not fall back: 12
    // beside the file, 10 in it and 11 in the copy give 12, and the next commit is 13.
    r_.commits = std::max({expected.value_or(0), main_.commits.value_or(0),
                           haveGood_ ? good_.commits.value_or(0) : 0});
  }

  Recovery Run() {
    if (main_.verdict == Verdict::kDamaged) return Damaged();
    if (main_.fresh) return std::move(r_);
    WarnAboutCounters();
    const bool wentBack = expected_ && main_.commits && *main_.commits < *expected_;
    // An empty counter compares less than any number, so a copy without one is not chosen. With 12
    // expected and 9 in the file, a copy at 11 wins; a copy at 9 does not.
    if (wentBack && haveGood_ && good_.commits > main_.commits) return BackToTheLastGoodCopy();
    // Set before the loops, since PutRight() and the search for missing keys both test against the
    // values already held.
    r_.values = std::move(main_.values);
    std::set<std::string> bad;
    for (const DamagedRecord& record : main_.damaged) {
      if (PutRight(record)) continue;
      bad.insert(record.key);
      PutBack(record.key, "failed its check");
    }
    if (haveGood_) {
      good_.values.ForEach([&](const std::string& key, const PrefsValue&) {
        // Keys are never deleted: one the older copy holds and the file does not was lost.
        if (!r_.values.Has(key) && !bad.count(key)) PutBack(key, "is missing");
      });
    }
    // Comes after the entry checks, so its wording replaces the count Lost() may have stored; the
    // entries put back stay.
    if (wentBack) {
      Log::Error("prefs: " + path_.string() + " went back in time: it holds " +
                 Change(main_.commits) + " but change " + std::to_string(*expected_) +
                 " was made (a damaged -wal?); the changes since are lost");
      Rebuild("went back in time", "kept what it holds");
    }
    return std::move(r_);
  }

 private:
  Recovery Damaged() {
    if (haveGood_) {
      r_.values = std::move(good_.values);
      Rebuild("is damaged (" + main_.problem + ")", "put back its last good copy (" +
                                                        Change(good_.commits) +
                                                        "; changes made since are lost)");
    } else {
      Rebuild("is damaged (" + main_.problem + ")", "started a fresh store");
    }
    return std::move(r_);
  }

  Recovery BackToTheLastGoodCopy() {
    Log::Error("prefs: " + path_.string() + " went back in time: it holds " +
               Change(main_.commits) + " but change " + std::to_string(*expected_) +
               " was made, and its last good copy holds " + Change(good_.commits));
    r_.values = std::move(good_.values);
    Rebuild("went back in time", "put back its last good copy, which is newer");
    return std::move(r_);
  }

  // A record one byte off what was written, which its check alone can put right.
  bool PutRight(const DamagedRecord& record) {
    const auto repaired = Repair(record);
    // A repaired key that is already held is refused, so a repair cannot overwrite a sound record.
    if (!repaired || r_.values.Has(repaired->first)) return false;
    r_.values.Set(repaired->first, repaired->second);
    std::string line =
        "prefs: " + Printable(repaired->first) + " in " + path_.string() + " was damaged";
    if (repaired->first != record.key) line += " (its key read " + Printable(record.key) + ")";
    Log::Error(line + "; its check put it right: " + Text(repaired->second));
    // Counted although the value was saved: the file still holds the bad bytes and has to be
    // rebuilt.
    Lost();
    return true;
  }

  void Lost() {
    ++lost_;
    Rebuild(
        "has " + std::to_string(lost_) + (lost_ == 1 ? " entry" : " entries") + " damaged or lost",
        "kept every sound entry with what its last good copy holds for the others");
  }

  void PutBack(const std::string& key, const char* what) {
    std::string line = "prefs: " + Printable(key) + " in " + path_.string() + " " + what;
    const PrefsValue* old = haveGood_ ? good_.values.Find(key) : nullptr;
    if (old) {
      r_.values.Set(key, *old);
      line += "; put back " + Text(*old) + " from its last good copy";
    } else {
      line += "; no good copy holds it, so it reads 0 now";
    }
    Log::Error(line);
    Lost();
  }

  void WarnAboutCounters() {
    // Format 1 has no counter, so its absence is worth a warning only in the current format.
    if (main_.version == kFormatVersion && !main_.commits)
      Log::Warning("prefs: the change counter in " + path_.string() + " is damaged");
    if (!expected_ && main_.commits.value_or(0) > 0)
      Log::Warning("prefs: the change counter beside " + path_.string() +
                   " is missing or damaged; going back in time cannot be checked this once");
  }

  // Both texts are sentence parts: the caller puts the path or "it" before problem and "and"
  // before outcome. A later call replaces the texts of an earlier one.
  void Rebuild(std::string problem, std::string outcome) {
    r_.rebuild = true;
    r_.problem = std::move(problem);
    r_.outcome = std::move(outcome);
  }

  fs::path path_;
  Inspection main_, good_;
  std::optional<std::int64_t> expected_;
  bool haveGood_ = false;
  int lost_ = 0;
  Recovery r_;
};

}  // namespace

Recovery Recover(const fs::path& path, Inspection main, std::optional<std::int64_t> expected) {
  return Recoverer(path, std::move(main), expected).Run();
}

}  // namespace engine::prefs_detail
