#include "engine/FileStorage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/Calendar.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

std::string Why(int error) {
  return std::generic_category().message(error);
}

// A descriptor closed when it goes; Close() reports what close() says (a late write error).
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  bool Close() {
    const int fd = fd_;
    // Cleared before the close, so the destructor does not close the same number again after it
    // may have been reused.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  if (S_ISFIFO(mode)) return "is a pipe";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is not a regular file";
}

// The file a path names, through any links; a loop of links stops after a few turns and the
// file operations that follow report it.
std::string Resolve(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::array<char, 4096> link{};
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    // A result that fills the buffer may be cut short, so it is not followed as a path.
    if (n <= 0 || static_cast<size_t>(n) >= link.size()) return path;
    const std::string to(link.data(), static_cast<size_t>(n));
    // A relative link counts from the link's own folder: /a/settings pointing to real.txt gives
    // /a/real.txt.
    path = to.front() == '/' ? to : (fs::path(path).parent_path() / to).string();
  }
  return path;
}

StoredText ReadAt(const std::string& path) {
  StoredText now;
  // Non-blocking, so a pipe put at the path cannot stop the game at start-up.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.ok()) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return now;
    now.status = StoredText::Status::Unreadable;
    now.reason = error == ELOOP ? "it is a loop of links" : Why(error);
    return now;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    now.status = StoredText::Status::Unreadable;
    now.reason = std::string("it ") + KindOf(st.st_mode);
    return now;
  }
  // Read-only to the player: no write permission at all (which root would not be stopped by), or
  // none for this user.
  now.readOnly = (st.st_mode & 0222) == 0 ||
                 (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS));
  std::string text;
  std::array<char, 16384> buffer{};
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      now.status = StoredText::Status::Unreadable;
      now.reason = Why(errno);
      return now;
    }
    if (n == 0) break;
    text.append(buffer.data(), static_cast<size_t>(n));
    if (text.size() > kMaxSettingsBytes) {
      now.status = StoredText::Status::TooLarge;
      return now;
    }
  }
  now.status = StoredText::Status::Ok;
  now.text = std::move(text);
  return now;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part of the data; the loop goes on with the rest.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::vector<std::string> NamesBeside(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool Digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYYMMDDTHHMMSSZ", as SetAside writes the time.
bool Stamp(std::string_view s) {
  return s.size() == 16 && Digits(s.substr(0, 8)) && s[8] == 'T' && Digits(s.substr(9, 6)) && s[15] == 'Z';
}

// Temporaries of writers that were killed before their rename: "<file>.new", "<file>.new-<pid>-<n>".
void SweepTemporaries(const fs::path& folder, const std::string& file) {
  const std::string prefix = file + ".new";
  for (const std::string& name : NamesBeside(folder, prefix)) {
    std::string_view rest = std::string_view(name).substr(prefix.size());
    bool ours = rest.empty();
    if (!ours && rest.front() == '-') {  // "-<pid>-<n>"
      rest.remove_prefix(1);
      const size_t dash = rest.find('-');
      ours = dash != rest.npos && Digits(rest.substr(0, dash)) && Digits(rest.substr(dash + 1));
    }
    if (ours) ::unlink((folder / name).c_str());
  }
}

// Damaged copies are "<file>.bad-<UTC time>" and "<file>.bad-<UTC time>-<n>" (n from 2) for more
// in one second ("<file>.bad" from earlier versions is the oldest). Their order: time, then n.
struct CopyName {
  std::string stamp;
  int n = 0;
  // n compares as a number, so 2 comes before 10, which text order would reverse. An empty stamp
  // sorts before all others.
  bool operator<(const CopyName& o) const { return stamp != o.stamp ? stamp < o.stamp : n < o.n; }
};

std::vector<std::pair<CopyName, std::string>> CopiesBeside(const fs::path& folder, const std::string& file) {
  const std::string prefix = file + ".bad";
  std::vector<std::pair<CopyName, std::string>> copies;
  for (std::string& name : NamesBeside(folder, prefix)) {
    std::string_view rest = std::string_view(name).substr(prefix.size());
    CopyName key;
    if (!rest.empty()) {
      // Only names of the game's own pattern: another file beside, whatever it is called, is not
      // the game's to delete and takes none of the places kept.
      if (rest.front() != '-') continue;
      rest.remove_prefix(1);
      const size_t dash = rest.find('-');
      if (!Stamp(rest.substr(0, dash))) continue;
      key.stamp = std::string(rest.substr(0, dash));
      key.n = 1;
      if (dash != rest.npos) {  // "-<n>", n from 2
        const std::string_view n = rest.substr(dash + 1);
        if (!Digits(n) || n.size() > 6 || n.front() == '0') continue;
        key.n = std::atoi(std::string(n).c_str());
        if (key.n < 2) continue;
      }
    }
    copies.emplace_back(std::move(key), std::move(name));
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

void PruneCopies(const fs::path& folder, const std::string& file) {
  const auto copies = CopiesBeside(folder, file);
  // With seven copies and five kept, i stops at 2 and the two oldest go. Adding to i, rather than
  // subtracting from size(), avoids an unsigned wrap when there are fewer than five.
  for (size_t i = 0; i + FileStorage::kKeptCopies < copies.size(); ++i) ::unlink((folder / copies[i].second).c_str());
}

// Keeps the stored text under a name of its own, after every copy there is; returns that name,
// or empty and why not.
std::string SetAside(const fs::path& folder, const std::string& file, std::string& error) {
  const std::string stamp = UtcStamp();
  int n = 1;
  for (const auto& [key, name] : CopiesBeside(folder, file)) {
    if (key.stamp == stamp) n = std::max(n, key.n + 1);
  }
  const std::string target = (folder / file).string();
  auto named = [&](int k) { return target + ".bad-" + stamp + (k > 1 ? "-" + std::to_string(k) : ""); };
  // A second name for the file itself: the file stays in place until the new text replaces it,
  // however large it is, so a writer killed at any moment leaves the old text or the new.
  std::string copy = named(n);
  for (int tries = 0; tries < 10; ++tries, copy = named(++n)) {
    if (::link(target.c_str(), copy.c_str()) == 0) return copy;
    if (errno != EEXIST) break;
  }
  if (errno == EEXIST) {
    error = "copies of that name are there";
    return {};
  }
  // A file system without a second name for a file: a copy of the bytes.
  Fd from(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  Fd fd(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!from.ok() || !fd.ok()) {
    error = Why(errno);
    if (fd.ok()) ::unlink(copy.c_str());
    return {};
  }
  std::array<char, 65536> buffer{};
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(from.get(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    if (!WriteAll(fd.get(), std::string_view(buffer.data(), static_cast<size_t>(got)))) {
      ok = false;
      break;
    }
  }
  if (!ok || ::fsync(fd.get()) != 0 || !fd.Close()) {
    error = Why(errno);
    ::unlink(copy.c_str());
    return {};
  }
  return copy;
}

// Writes `text` beside the file, then renames it over the file, so that a writer killed at any
// moment leaves the old text or the new. False, and why, when the file is not replaced (nothing of
// the attempt is left).
bool WriteOver(const std::string& target, const std::string& text, std::string& why) {
  static std::atomic<unsigned> serial{0};
  const std::string temporary = target + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  // Made with the file's own mode (the umask can only take bits away), so a private file's text is
  // never readable by others, not even for a moment; then given the mode exactly.
  struct stat st {};
  const bool there = ::stat(target.c_str(), &st) == 0;
  const mode_t mode = there ? (st.st_mode & 07777) : 0666;
  Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
  if (!fd.ok()) {
    why = Why(errno);
    return false;
  }
  if (there && ::fchmod(fd.get(), mode) != 0) {
    // The new file keeps what the umask left of the mode.
  }
  bool ok = WriteAll(fd.get(), text) && ::fsync(fd.get()) == 0;
  int error = errno;
  if (!fd.Close() && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    why = Why(error);
  }
  return ok;
}

}  // namespace

std::string FileStorage::Refusal(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link is judged by what it points to; a path with nothing there gives
  // an empty answer.
  if (::stat(path.c_str(), &st) != 0) return errno == ELOOP ? "is a loop of links" : "";
  return S_ISREG(st.st_mode) ? "" : KindOf(st.st_mode);
}

StoredText FileStorage::Read() {
  return ReadAt(path_);
}

SettingsOutcome FileStorage::Replace(const Compose& compose) {
  SettingsOutcome out;
  const std::string target = Resolve(path_);
  const fs::path file(target);
  const std::string name = file.filename().string();
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (name.empty() || name == "." || name == "..") {
    out.error = "it is not a file name";
    return out;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.ok()) {
    out.error = "its folder cannot be opened (" + Why(errno) + ")";
    return out;
  }
  // Writers of one folder take turns; the lock goes with the descriptor, also when a writer dies.
  while (::flock(dir.get(), LOCK_EX) != 0 && errno == EINTR) {
  }
  const StoredText now = ReadAt(target);
  if (now.status == StoredText::Status::Unreadable) {
    out.error = "it cannot be read (" + now.reason + ")";
    return out;
  }
  if (now.readOnly) {
    out.error = "it is read-only";
    return out;
  }
  if (!swept_) {
    SweepTemporaries(folder, name);
    swept_ = true;
  }
  const SettingsChange change = compose(now);
  if (change.keepOld && now.status != StoredText::Status::Missing) {
    std::string error;
    out.keptAs = SetAside(folder, name, error);
    if (out.keptAs.empty()) {
      out.error = "a copy of it could not be kept (" + error + ")";
      return out;
    }
    ::fsync(dir.get());  // the copy's name reaches the disk before the file is replaced
  }
  std::string failed;
  if (!WriteOver(target, change.text, failed)) {
    // The file was not replaced: it is still there as it was, and its second name goes.
    if (!out.keptAs.empty()) ::unlink(out.keptAs.c_str());
    out.keptAs.clear();
    out.error = failed;
    return out;
  }
  // The rename itself reaches the disk; a folder that cannot be synced is said (a file system
  // that has nothing to sync for a folder answers EINVAL).
  if (::fsync(dir.get()) != 0 && errno != EINVAL) out.unsynced = Why(errno);
  if (!out.keptAs.empty()) PruneCopies(folder, name);  // once the new text is in place
  out.written = true;
  return out;
}

}  // namespace eng
