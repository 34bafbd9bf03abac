// Settings store: integers by text key, 0 when absent, written at once through the storage the
// driver handed in (or kept in memory only without one).
//
// The text is one "key=value" a line under a header line. Reading is lenient: line ends with
// CR, blanks around '=', comment lines, a byte-order mark and a '+' sign are fine; a line that
// still cannot be read is dropped, the other keys are kept, and the original is set aside with
// one log line naming what was dropped. A key there more than once is read as its largest value
// if it only grows, else as its last, and the original is set aside the same way. A storage that
// cannot be read is left as it is: the run goes on with defaults and writes nothing there; one
// that is read-only is read and left as it is, the changes kept for the run only.
//
// Each write merges with what is stored at that moment, so two instances on one file lose
// nothing: keys this instance changed are its own, the others are taken from the file, and a key
// that only grows keeps the higher value whoever wrote it. Nothing is written that could not be
// read back: a text that would grow past kMaxSettingsBytes leaves out keys the game does not
// know (no rule), the longest first, with the original set aside and one log line.
//
// More of the rules:
//   - Reading also takes numbers past int as its end; an empty text or one over kMaxSettingsBytes
//     (64 KB) is damaged too. A storage that cannot be read (permission, not a regular file) is not
//     damage: one log line, defaults for the run. A read-only one (StoredText::readOnly: no write
//     permission at all, or none for this user) is never replaced, and the run says so once.
//   - A text that would grow too large leaves out keys without a rule, the longest first and this
//     instance's own last, until a sixteenth of the room is free.
//   - The rules a store reads by come before it reads (EngineConfig::settingsRules, which every
//     front end fills from game::SettingsRules(): every key of claves::kTodas, and the progress
//     keys of claves::kCrecientes (level, banked score, record, allowance) with their ranges,
//     growing only); game::Register declares them again for both scenes, so a stored value out of
//     its range reads as the nearest end (a negative allowance as 0, which the clock replaces with
//     35; a score near the top of int as one billion).
//   - Update(group, change) is a read-modify-write of a value built from several keys (those
//     beginning with `group`, a table such as the best games): `change` sees every key as a write at
//     that moment would leave it (the file's, merged with this instance's changes), and its result
//     goes into the same replacement of the text, inside the storage's lock, so no other instance's
//     write comes between; afterwards the store reads the group as written. Without a storage (or
//     with one left alone) it changes the store's own values.
//   - EngineConfig::settingsSaved runs after each write reaches the storage (where a browser flushes
//     its database).
#pragma once

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SettingsStorage.h"

namespace eng {

class Log;

class SettingsStore {
 public:
  // How a key is read back and merged: the range readers get (a stored value outside it reads
  // as the nearest end), and whether the key only ever grows.
  struct KeyRule {
    int min = INT_MIN;
    int max = INT_MAX;
    bool onlyGrows = false;
  };

  using Values = std::map<std::string, int, std::less<>>;
  using Rules = std::map<std::string, KeyRule, std::less<>>;

  SettingsStore() = default;  // in memory only
  // Reads what `storage` holds now, by `rules` (more can be set later); `saved` runs after each
  // change reaches it.
  SettingsStore(std::unique_ptr<SettingsStorage> storage, Log* log, std::function<void()> saved = {}, Rules rules = {});
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key) const;        // 0 when absent; inside the key's rule
  void SetInt(std::string_view key, int value);  // stored at once
  bool HasKey(std::string_view key) const;
  void DeleteAll();
  void SetRule(std::string_view key, KeyRule rule);
  // Changes a group of keys (those that begin with `group`: a table built from several keys, which
  // two instances must not tear) from what is stored at this very moment: `change` sees every
  // key as a write now would leave it (this store's changes over what the storage holds, merged
  // as usual) and sets what it likes; the result goes into the same replacement of the stored
  // text, so no other writer comes between the reading and the writing. Afterwards this store
  // reads the group as it was written. Without a storage, or with one left alone, it changes
  // this store's own values.
  void Update(std::string_view group, const std::function<void(Values&)>& change);

  const std::map<std::string, int, std::less<>>& values() const { return values_; }

  // Whether a key can be written and read back as itself: printable, no '=' or '#', no blank at
  // either end.
  static bool StorableKey(std::string_view key);

 private:
  void Load();
  void Save(std::string_view group = {}, const std::function<void(Values&)>* change = nullptr);
  // The steps of a save: the text written over what is stored now, this store's values after the
  // write (or its failure), and the lines that say what went wrong or was left out.
  struct Saving;
  SettingsChange Merge(const StoredText& now, std::string_view group, const std::function<void(Values&)>* change,
                       Saving& saving) const;
  void AfterWrite(std::string_view group, const std::function<void(Values&)>* change, const SettingsOutcome& out,
                  const Saving& saving);
  void SayHowItWent(const SettingsOutcome& out, const Saving& saving);
  const KeyRule* RuleOf(std::string_view key) const;
  std::vector<std::string> Overflow(const std::map<std::string, int, std::less<>>& values, size_t size) const;

  std::unique_ptr<SettingsStorage> storage_;
  Log* log_ = nullptr;
  std::function<void()> saved_;
  bool detached_ = false;      // the storage is left alone for the rest of the run
  bool writeFailed_ = false;   // the failure has been logged
  bool unsyncedSaid_ = false;  // a folder that could not be synced has been logged
  bool leftOutSaid_ = false;   // keys left out to keep the text readable have been logged
  bool reset_ = false;         // everything was deleted: the next write ignores what is stored
  Values values_;
  std::set<std::string, std::less<>> changed_;  // written here since the last write reached the storage
  Rules rules_;
};

}  // namespace eng
