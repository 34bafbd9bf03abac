// BrowserStorage: the settings text kept in a browser's key-value storage (the page's
// localStorage), under one key. A write replaces the text in one piece; a damaged text is first
// copied to "<key>.bad-<UTC time>" (the newest few kept), as the desktop sets a damaged file
// aside, and nothing is replaced unless that copy is safe. Storage the browser keeps switched off
// reads as unreadable (defaults for the run, nothing written); a full one refuses the write.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/SettingsStorage.h"

namespace web {

// What the browser offers: texts by key. A read of storage that is switched off fails.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  struct Got {
    bool ok = true;                   // false: the storage cannot be read at all
    std::optional<std::string> text;  // empty: no such key
  };
  virtual Got Get(const std::string& key) = 0;
  virtual bool Set(const std::string& key, const std::string& text) = 0;  // false: refused (full, off)
  virtual void Remove(const std::string& key) = 0;
  virtual std::vector<std::string> Keys() = 0;  // every key stored
};

class BrowserStorage final : public eng::SettingsStorage {
 public:
  static constexpr const char* kKey = "artillero:settings";
  static constexpr int kKeptCopies = 5;  // damaged copies kept, newest first

  explicit BrowserStorage(KeyValueStore& store) : store_(store) {}

  std::string Name() const override { return std::string("browser storage ") + kKey; }
  eng::StoredText Read() override;
  eng::SettingsOutcome Replace(const Compose& compose) override;

 private:
  std::string KeepAside(const std::string& text);  // the copy's key, or empty when it failed
  KeyValueStore& store_;
};

}  // namespace web
