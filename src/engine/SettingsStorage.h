// Where the settings store keeps its text, handed in by the driver: a file on the desktop and
// headless (FileStorage), the page's localStorage in a browser (web::BrowserStorage), memory in
// tests (MemoryStorage). A storage only moves text; the store parses it, merges it and writes the
// log lines.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Settings are a few short lines; anything larger is not ours and is never read whole.
inline constexpr size_t kMaxSettingsBytes = 64 * 1024;

// What a storage holds at the moment it is asked.
struct StoredText {
  enum class Status {
    Missing,     // nothing stored yet
    Ok,          // `text` is all of it
    TooLarge,    // more than kMaxSettingsBytes
    Unreadable,  // there, but it cannot be read (`reason` says why); never replaced
  };
  Status status = Status::Missing;
  std::string text;
  std::string reason;
  bool readOnly = false;  // it may be read but not replaced: the player made it so
};

// What the store wants in place of the text it was shown.
struct SettingsChange {
  std::string text;
  bool keepOld = false;  // set the stored text aside first: it held something that could not be read
};

struct SettingsOutcome {
  bool written = false;
  std::string keptAs;    // where the old text was set aside, when it was
  std::string error;     // why nothing was written
  std::string unsynced;  // written, but why the change may not survive a power cut yet
};

class SettingsStorage {
 public:
  using Compose = std::function<SettingsChange(const StoredText& now)>;

  virtual ~SettingsStorage() = default;

  // What log lines call it: a file path, or a short label.
  virtual std::string Name() const = 0;
  virtual StoredText Read() = 0;
  // Replaces the stored text in one piece, never torn. `compose` sees what is stored at that
  // moment, and no other writer of the same storage gets in between. What cannot be read, or is
  // read-only, is never replaced, and what is set aside is never lost to a failed write.
  virtual SettingsOutcome Replace(const Compose& compose) = 0;
};

// Settings kept in memory, with the faults of a real storage on demand (for tests).
class MemoryStorage final : public SettingsStorage {
 public:
  std::string name;                 // what log lines call it
  std::optional<std::string> text;  // what is stored; empty: nothing yet
  std::string unreadable;           // non-empty: reading fails, for this reason
  std::string failWrites;           // non-empty: writing fails, for this reason
  bool readOnly = false;            // read, never replaced
  std::vector<std::string> kept;    // texts set aside, oldest first
  int writes = 0;                   // texts written

  std::string Name() const override { return name; }
  StoredText Read() override;
  SettingsOutcome Replace(const Compose& compose) override;
};

}  // namespace eng
