// Settings store: integers by text key, 0 when absent, written at once. With a file, each write
// replaces the file atomically (a new file renamed over the old one); a damaged or unreadable file
// reads as defaults, says so in the log once, and is kept aside as "<file>.bad" rather than lost.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace eng {

class Log;

class SettingsStore {
 public:
  SettingsStore() = default;                  // in memory only
  SettingsStore(std::string path, Log* log);  // kept in a file

  int GetInt(std::string_view key) const;        // 0 when absent
  void SetInt(std::string_view key, int value);  // stored at once
  bool HasKey(std::string_view key) const;
  void DeleteAll();
  const std::string& path() const { return path_; }
  const std::map<std::string, int, std::less<>>& values() const { return values_; }

  // Where settings live by default: $ARTILLERO_SETTINGS, else $XDG_CONFIG_HOME/artillero, else
  // ~/.config/artillero, file "settings.txt".
  static std::string DefaultPath();

 private:
  void Load();
  void Save();

  std::string path_;
  Log* log_ = nullptr;
  bool writeFailed_ = false;
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace eng
