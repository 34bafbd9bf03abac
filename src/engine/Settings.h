// Settings store: integers by text key, 0 when absent, written at once through the storage the
// driver handed in (or kept in memory only without one).
//
// The text is one "key=value" a line under a header line. Reading is lenient: line ends with
// CR, blanks around '=', comment lines, a byte-order mark and a '+' sign are fine; a line that
// still cannot be read is dropped, the other keys are kept, and the original is set aside with
// one log line naming what was dropped. A storage that cannot be read is left as it is: the run
// goes on with defaults and writes nothing there.
//
// Each write merges with what is stored at that moment, so two instances on one file lose
// nothing: keys this instance changed are its own, the others are taken from the file, and a key
// that only grows keeps the higher value whoever wrote it.
#pragma once

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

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

  SettingsStore() = default;  // in memory only
  // Reads what `storage` holds now; `saved` runs after each change reaches it.
  SettingsStore(std::unique_ptr<SettingsStorage> storage, Log* log, std::function<void()> saved = {});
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
  const KeyRule* RuleOf(std::string_view key) const;

  std::unique_ptr<SettingsStorage> storage_;
  Log* log_ = nullptr;
  std::function<void()> saved_;
  bool detached_ = false;     // the storage is left alone for the rest of the run
  bool writeFailed_ = false;  // the failure has been logged
  bool reset_ = false;        // everything was deleted: the next write ignores what is stored
  Values values_;
  std::set<std::string, std::less<>> changed_;  // written here since the last write reached the storage
  std::map<std::string, KeyRule, std::less<>> rules_;
};

}  // namespace eng
