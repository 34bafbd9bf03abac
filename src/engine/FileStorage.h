// Settings text kept in one file, for any driver with a POSIX file system (the browser's
// in-memory one too). The driver chooses the path; this only keeps the file sound:
//   - a write goes to a temporary file of this writer's own, synced, renamed over the file, and
//     the folder synced, so a crash or a power cut leaves the old text or the new, never a torn
//     or empty file;
//   - writers of one file take turns (a lock on its folder), so the store can merge what another
//     instance wrote since it last looked;
//   - a link is written through to the file it names, never replaced by a file;
//   - a damaged text is set aside under a name of its own (".bad-" and the time), the newest few
//     kept, before anything replaces it;
//   - something that is not a regular file is never read, written or moved.
//
// How, in detail: a write takes a lock on the folder, reads what is there (for the merge), writes a
// temporary of its own ("<file>.new-<pid>-<n>", made with the file's own mode, so a private file is
// never readable by others), syncs it, renames it over the file and syncs the folder (a folder that
// cannot be synced is said: SettingsOutcome::unsynced). A damaged or oversized text gets a second
// name, "<file>.bad-<UTC time>[-n]" (a hard link, or a copy of the bytes where the file system has
// none), synced before the file is replaced, so a writer killed at any moment leaves the old text
// or the new; the newest five names of that pattern are kept, and no other file beside it is
// touched. A read-only file is never replaced; temporaries of killed writers are swept.
// Refusal(path) says why a path is not a regular file (folder, device, pipe) without opening it.
// A new front end hands in a FileStorage on its own persistent folder (the desktop's path is
// app/SettingsPlace.h's choice); tests use MemoryStorage (engine/SettingsStorage.h).
#pragma once

#include <string>

#include "engine/SettingsStorage.h"

namespace eng {

class FileStorage final : public SettingsStorage {
 public:
  static constexpr int kKeptCopies = 5;  // damaged copies kept beside the file, newest first

  explicit FileStorage(std::string path) : path_(std::move(path)) {}

  // Why settings cannot be kept at `path`: something other than a regular file, or a link to
  // one, is there ("is a folder"). Empty when they can. Opens nothing, so a device or a pipe at
  // the path is never touched and never blocks.
  static std::string Refusal(const std::string& path);

  std::string Name() const override { return path_; }
  StoredText Read() override;
  SettingsOutcome Replace(const Compose& compose) override;

 private:
  std::string path_;
  bool swept_ = false;  // temporaries left by writers that died have been removed
};

}  // namespace eng
