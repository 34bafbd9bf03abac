#include "engine/FileStorage.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/Settings.h"

// The order of syncs and renames is what makes a save survive a power cut, and nothing but the
// calls themselves shows it: this test program sees them on their way to the C library. It can
// also stop a writer at any of them, as a kill would, or make one fail, as a disk would.
namespace {
bool recording = false;
std::vector<std::string> calls;
std::vector<mode_t> modesChanged;  // the mode a file had when its mode was set
// The calls that make a save durable or move names (fsync, rename, link, unlink) are counted while
// `injecting`; the one numbered `faultAt` ends the process before it happens (`killAtFault`) or
// fails with EIO.
bool injecting = false;
int faultAt = 0;
bool killAtFault = false;
int counted = 0;
bool failFolderSync = false;

bool Fault() {
  if (!injecting || ++counted != faultAt) return false;
  if (killAtFault) ::_exit(0);
  errno = EIO;
  return true;
}
}  // namespace

extern "C" int fsync(int fd) {
  static auto* real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  struct stat st {};
  ::fstat(fd, &st);
  if (recording) calls.push_back(S_ISDIR(st.st_mode) ? "sync folder" : "sync file");
  if (Fault()) return -1;
  if (failFolderSync && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static auto* real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  if (recording) calls.push_back(std::string("rename ") + std::filesystem::path(from).filename().string());
  if (Fault()) return -1;
  return real(from, to);
}

extern "C" int link(const char* from, const char* to) noexcept {
  static auto* real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "link"));
  if (recording) calls.push_back(std::string("link ") + std::filesystem::path(to).filename().string());
  if (Fault()) return -1;
  return real(from, to);
}

extern "C" int unlink(const char* path) noexcept {
  static auto* real = reinterpret_cast<int (*)(const char*)>(::dlsym(RTLD_NEXT, "unlink"));
  if (Fault()) return -1;
  return real(path);
}

extern "C" int fchmod(int fd, mode_t mode) noexcept {
  static auto* real = reinterpret_cast<int (*)(int, mode_t)>(::dlsym(RTLD_NEXT, "fchmod"));
  if (recording) {
    struct stat st {};
    ::fstat(fd, &st);
    modesChanged.push_back(st.st_mode & 07777);
  }
  return real(fd, mode);
}

namespace {

namespace fs = std::filesystem;

// The first line of a settings file. A file holding nothing else has no values set.
const std::string kHead = "# artillero settings 1\n";

class FileStorageTest : public ::testing::Test {
 protected:
  FileStorageTest() {
    log.Keep(true);
    log.SetEcho(false);
  }
  // Builds a fresh store, as a new start of the game would. It keeps a pointer to the fixture's
  // log and must not outlive it.
  std::unique_ptr<eng::SettingsStore> Store(const std::string& file) {
    return std::make_unique<eng::SettingsStore>(std::make_unique<eng::FileStorage>(file), &log);
  }
  TempFolder folder;
  eng::Log log;
};

TEST_F(FileStorageTest, ASaveSyncsTheDataRenamesThenSyncsTheFolder) {
  auto s = Store(folder / "settings.txt");
  // The store is built before recording starts, so the three calls expected below all belong to
  // the save.
  calls.clear();
  recording = true;
  s->SetInt("SaveNivel", 3);
  recording = false;
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "sync file");
  // Each writer has a temporary of its own: two games never write into one.
  EXPECT_EQ(calls[1].rfind("rename settings.txt.new-" + std::to_string(::getpid()) + "-", 0), 0u) << calls[1];
  EXPECT_EQ(calls[2], "sync folder");
}

// One thing that can stand at the settings path. The refusal is the text that follows "it" in the
// log message; an empty one means the path may be used.
struct RefusalCase {
  const char* name;
  std::function<void(const std::string& path, const TempFolder& folder)> make;
  std::string refusal;
};

class FileStorageRefusalTest : public FileStorageTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FileStorageRefusalTest, OnlyARegularFileOrALinkToOneIsEverUsed) {
  const RefusalCase& c = GetParam();
  const std::string path = folder / "settings.txt";
  c.make(path, folder);
  // Taken after the case is set up, so that any file added, renamed or removed by the store shows
  // as a difference.
  const auto before = folder.Names();
  EXPECT_EQ(eng::FileStorage::Refusal(path), c.refusal);
  if (c.refusal.empty()) return;
  // Even handed to a store, it is read without blocking, and nothing there moves or changes.
  auto s = Store(path);
  s->SetInt("SaveNivel", 1);
  // The value still holds for the running game although nothing was written. The single log line
  // shows that the save added no complaint of its own.
  EXPECT_EQ(s->GetInt("SaveNivel"), 1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "Settings file " + path + " cannot be read (it " + c.refusal +
                                "); running with defaults and leaving it as it is");
  EXPECT_EQ(folder.Names(), before);
  // symlink_status doesn't follow links, so this looks only at the case with a real folder at the
  // path, the one that has keep.txt.
  if (fs::is_directory(fs::symlink_status(path))) {
    EXPECT_TRUE(fs::exists(path + "/keep.txt"));
  }
}

// A missing file, or a link whose target is missing, is accepted because the first save creates
// the file there. In the loop each link points at the other, so following them never reaches a
// file.
INSTANTIATE_TEST_SUITE_P(
    Paths, FileStorageRefusalTest,
    ::testing::Values(
        RefusalCase{"Folder",
                    [](const std::string& p, const TempFolder&) {
                      fs::create_directory(p);
                      TempFolder::Write(p + "/keep.txt", "mine");
                    },
                    "is a folder"},
        RefusalCase{"Pipe", [](const std::string& p, const TempFolder&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                    "is a pipe"},
        RefusalCase{"Device", [](const std::string& p, const TempFolder&) { fs::create_symlink("/dev/null", p); },
                    "is a device"},
        RefusalCase{"LinkToAFolder",
                    [](const std::string& p, const TempFolder& f) {
                      fs::create_directory(f / "real");
                      fs::create_symlink(f / "real", p);
                    },
                    "is a folder"},
        RefusalCase{"LoopOfLinks",
                    [](const std::string& p, const TempFolder& f) {
                      // The target doesn't exist yet, which a symbolic link allows; the second
                      // link then closes the circle.
                      fs::create_symlink(f / "other", p);
                      fs::create_symlink(p, f / "other");
                    },
                    "is a loop of links"},
        RefusalCase{"RegularFile", [](const std::string& p, const TempFolder&) { TempFolder::Write(p, kHead); }, ""},
        RefusalCase{"NothingYet", [](const std::string&, const TempFolder&) {}, ""},
        RefusalCase{"LinkToAFile",
                    [](const std::string& p, const TempFolder& f) {
                      TempFolder::Write(f / "real.txt", kHead);
                      fs::create_symlink(f / "real.txt", p);
                    },
                    ""},
        RefusalCase{"LinkToNothingYet",
                    [](const std::string& p, const TempFolder& f) { fs::create_symlink(f / "real.txt", p); }, ""}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(FileStorageTest, ALinkIsWrittenThroughToItsFileAndStaysALink) {
  fs::create_directory(folder / "elsewhere");
  const std::string real = folder / "elsewhere/real.txt";
  const std::string link = folder / "settings.txt";
  // A relative target counts from the link's own folder, not from the working directory. The real
  // file doesn't exist yet, and the save has to create it there: a rename onto the link's own path
  // would replace the link with a plain file.
  fs::create_symlink("elsewhere/real.txt", link);  // relative, as people make them
  Store(link)->SetInt("SaveNivel", 4);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(TempFolder::Read(real), kHead + "SaveNivel=4\n");
  EXPECT_EQ(Store(link)->GetInt("SaveNivel"), 4);
}

TEST_F(FileStorageTest, EachDamagedCopyIsKeptUnderItsOwnNameTheNewestFive) {
  const std::string path = folder / "settings.txt";
  TempFolder::Write(path + ".bad", "from an earlier version");
  for (int i = 0; i < 7; ++i) {
    TempFolder::Write(path, "damaged " + std::to_string(i) + "\n");
    // Building the store is enough: it reads the damaged file and moves it aside, which frees the
    // path for the next round.
    Store(path);
  }
  const auto copies = folder.Names("settings.txt.bad");
  ASSERT_EQ(copies.size(), static_cast<size_t>(eng::FileStorage::kKeptCopies));
  for (size_t i = 0; i < copies.size(); ++i) {
    // Seven damaged files numbered 0 to 6 leave the newest five, 2 to 6, listed from oldest to
    // newest. The copy written before the loop has gone as well.
    EXPECT_EQ(TempFolder::Read(folder / copies[i]), "damaged " + std::to_string(i + 2) + "\n") << copies[i];
  }
  EXPECT_EQ(log.Lines().size(), 7u);
}

TEST_F(FileStorageTest, TemporariesOfKilledWritersAreSweptOthersStay) {
  const std::string path = folder / "settings.txt";
  for (const char* name : {"settings.txt.new", "settings.txt.new-4242-0", "settings.txt.newer", "other.txt.new-1-0"}) {
    TempFolder::Write(folder / name, "x");
  }
  Store(path)->SetInt("SaveNivel", 1);
  // The first two names are this file's temporaries and are gone. settings.txt.newer only begins
  // alike, and other.txt.new-1-0 belongs to another file.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"other.txt.new-1-0", "settings.txt", "settings.txt.newer"}));
}

TEST_F(FileStorageTest, AFileFarLargerThanSettingsIsNotReadWholeAndIsSetAside) {
  const std::string path = folder / "settings.txt";
  {
    TempFolder::Write(path, kHead + "SaveNivel=9\n");
    // The beginning stays valid, so size alone is the reason to refuse it: the value 9 must not
    // come through below.
    fs::resize_file(path, 100u << 20);  // 100 MB, mostly a hole on disk
  }
  auto s = Store(path);
  EXPECT_EQ(s->GetInt("SaveNivel"), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("is larger than 64 KB; starting from defaults, the original is saved as"),
            std::string::npos)
      << log.Lines()[0];
  const auto copies = folder.Names("settings.txt.bad-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(fs::file_size(folder / copies[0]), 100u << 20);
  EXPECT_EQ(TempFolder::Read(path), kHead);
}

// A file the player may not read is not damage: it is neither moved nor overwritten. Root reads
// everything, so as root the check runs in a child that gives the rights up.
TEST_F(FileStorageTest, AFileThatCannotBeReadIsLeftAsItIs) {
  const std::string path = folder / "settings.txt";
  TempFolder::Write(path, kHead + "SaveNivel=40\n");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);  // a write would succeed if one were tried
  // Giving up root can't be undone, so it happens in a child and the parent can go on to check and
  // clean up.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because after setuid the process no longer has the right to change it.
    // _exit skips destructors, so the child doesn't run the fixture's cleanup on the folder it
    // shares with the parent.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    eng::Log quiet;
    quiet.Keep(true);
    quiet.SetEcho(false);
    eng::SettingsStore s(std::make_unique<eng::FileStorage>(path), &quiet);
    s.SetInt("SaveNivel", 1);
    // A failed expectation in the child would not reach the parent's results, so the outcome
    // travels as an exit code.
    const bool said = quiet.Lines().size() == 1 && quiet.Lines()[0].find(
                                                       "cannot be read (Permission denied); "
                                                       "running with defaults and leaving it "
                                                       "as it is") != std::string::npos;
    ::_exit(said ? 0 : 11);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code means something only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not give up root, 11: the log did not say so";
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.txt"});
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(TempFolder::Read(path), kHead + "SaveNivel=40\n");
}

// A private file's text is never readable by others, not even while its replacement is written:
// the temporary is made with the file's own mode, and the file keeps it whatever the umask.
TEST_F(FileStorageTest, TheReplacementIsMadeWithTheFilesOwnMode) {
  const std::string path = folder / "settings.txt";
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}}) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
      TempFolder::Write(path, kHead + "SaveNivel=1\n");
      ASSERT_EQ(::chmod(path.c_str(), mode), 0);
      const mode_t was = ::umask(mask);
      modesChanged.clear();
      recording = true;
      Store(path)->SetInt("SaveNivel", 2);
      recording = false;
      ::umask(was);
      for (const mode_t made : modesChanged) {
        EXPECT_EQ(made & ~mode, 0u) << std::oct << "a " << mode << " file's temporary was made " << made;
      }
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mask;
    }
  }
}

TEST_F(FileStorageTest, AFolderThatCannotBeSyncedIsSaidOnce) {
  const std::string path = folder / "settings.txt";
  auto s = Store(path);
  failFolderSync = true;
  s->SetInt("SaveNivel", 1);
  s->SetInt("SaveNivel", 2);
  failFolderSync = false;
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "Settings were written to " + path +
                                ", but its folder could not be synced (Input/output error); a power cut now may lose "
                                "the change");
  EXPECT_EQ(Store(path)->GetInt("SaveNivel"), 2) << "the text itself was written";
}

// A file the player made read-only is theirs to keep as it is: read, never replaced nor set aside,
// and the run keeps its changes in memory, saying so once. Root could write it all the same.
TEST_F(FileStorageTest, AReadOnlyFileIsReadAndLeftAsItIs) {
  const std::string path = folder / "settings.txt";
  for (const std::string& text : {kHead + "SaveNivel=40\n", kHead + "SaveNivel=40\nthis line is damaged\n"}) {
    TempFolder::Write(path, text);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    log.Clear();
    auto s = Store(path);
    EXPECT_EQ(s->GetInt("SaveNivel"), 40);
    s->SetInt("SaveNivel", 41);
    s->SetInt("SaveFx", 1);
    EXPECT_EQ(s->GetInt("SaveNivel"), 41) << "kept for the run";
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "it was replaced";
    EXPECT_EQ(TempFolder::Read(path), text);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.txt"});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("is read-only; running with what "), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(", keeping changes for this run only and leaving it as it is"), std::string::npos)
        << log.Lines()[0];
    ::chmod(path.c_str(), 0644);
  }
}

// Only names of the game's own pattern are its damaged copies: others beside the file, however they
// are named, are neither deleted nor counted among the five kept.
TEST_F(FileStorageTest, OnlyCopiesOfTheGamesOwnNamesArePruned) {
  const std::string path = folder / "settings.txt";
  const std::vector<std::string> foreign = {
      "settings.txt.bad-00000000T000000Z-mine", "settings.txt.bad-keepme", "settings.txt.bad-20200101T000000Z-01",
      "settings.txt.bad-20200101T000000Z-1",    "settings.txt.bad-2020",   "settings.txt.badly"};
  for (const std::string& name : foreign) TempFolder::Write(folder / name, "mine");
  for (int i = 0; i < 7; ++i) {
    TempFolder::Write(path, "damaged " + std::to_string(i) + "\n");
    Store(path);
  }
  for (const std::string& name : foreign) EXPECT_EQ(TempFolder::Read(folder / name), "mine") << name;
  size_t ours = 0;
  for (const std::string& name : folder.Names("settings.txt.bad")) {
    if (std::find(foreign.begin(), foreign.end(), name) == foreign.end()) ++ours;
  }
  EXPECT_EQ(ours, static_cast<size_t>(eng::FileStorage::kKeptCopies));
}

// Where a save starts from, for the kill and fault tests.
struct Start {
  const char* name;
  std::function<std::string()> text;  // what the file holds; none: no file yet
  bool setAside;                      // it is kept beside before it is replaced
  bool keysRead;                      // its keys read (SaveNivel=3, SaveFx=1)
};

std::ostream& operator<<(std::ostream& os, const Start& s) {
  return os << s.name;
}

class FileStorageFaultTest : public FileStorageTest, public ::testing::WithParamInterface<Start> {
 protected:
  // A store on a fresh copy of the start in its own folder, asked to raise the level; run with the
  // fault injection on. Returns the folder.
  fs::path Run(int fault, bool kill) {
    const fs::path place = folder.path() / ("at-" + std::to_string(fault) + (kill ? "-kill" : "-fail"));
    fs::create_directories(place);
    const std::string path = (place / "settings.txt").string();
    if (GetParam().text) TempFolder::Write(path, GetParam().text());
    auto run = [&] {
      counted = 0;
      faultAt = fault;
      killAtFault = kill;
      injecting = true;
      {
        eng::SettingsStore s(std::make_unique<eng::FileStorage>(path), &log);
        s.SetInt("SaveNivel", 7);
      }
      injecting = false;
    };
    if (!kill) {
      run();
      return place;
    }
    const pid_t child = ::fork();
    if (child == 0) {
      run();
      ::_exit(3);  // the fault was never reached
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the writer crashed";
    return place;
  }

  // The calls a save from this start makes.
  int CallsOfASave() {
    const fs::path place = Run(-1, false);
    return counted;
  }

  // What is at `place` is the old text or a new one: the start's bytes as they were, or a text
  // that reads whole with the level raised or as it was, nothing else lost; and when the file was
  // damaged and is replaced, its bytes are kept beside it.
  void ExpectOldOrNew(const fs::path& place, const std::string& when) {
    const std::string path = (place / "settings.txt").string();
    const std::optional<std::string> start = GetParam().text ? std::optional(GetParam().text()) : std::nullopt;
    if (!fs::exists(path)) {
      EXPECT_FALSE(start) << when << ": the settings file is gone";
      return;
    }
    const std::string now = TempFolder::Read(path);
    if (start && now == *start) return;  // the old text
    auto storage = std::make_unique<eng::MemoryStorage>();
    storage->text = now;
    eng::Log quiet;
    quiet.Keep(true);
    quiet.SetEcho(false);
    eng::SettingsStore read(std::move(storage), &quiet);
    EXPECT_TRUE(quiet.Lines().empty()) << when << ": " << quiet.Lines()[0];
    const int level = read.GetInt("SaveNivel");
    EXPECT_TRUE(level == 7 || level == 3 || (level == 0 && !GetParam().keysRead)) << when << ": level " << level;
    if (start && GetParam().keysRead) {
      EXPECT_EQ(read.GetInt("SaveFx"), 1) << when << ": a key was lost";
    }
    if (start && GetParam().setAside) {
      bool kept = false;
      for (const std::string& copy : TempFolder::NamesIn(place, "settings.txt.bad-")) {
        kept = kept || TempFolder::Read((place / copy).string()) == *start;
      }
      EXPECT_TRUE(kept) << when << ": the file was replaced and its bytes are nowhere";
    }
  }
};

// A writer killed before any one of the calls that make a save leaves the old text or the new at
// the path, whatever it starts from: a file that was there is never gone, and a damaged or
// oversized one is replaced only once it is kept aside.
TEST_P(FileStorageFaultTest, AWriterKilledAtAnyCallLeavesTheOldTextOrTheNew) {
  const int calls = CallsOfASave();
  ASSERT_GE(calls, 3);
  std::printf("%s: a kill before each of %d calls\n", GetParam().name, calls);
  for (int at = 1; at <= calls; ++at) ExpectOldOrNew(Run(at, true), "killed before call " + std::to_string(at));
}

// A call that fails (a disk's error, EIO) leaves the old text or the new, and the run says so.
TEST_P(FileStorageFaultTest, ACallThatFailsLeavesTheOldTextOrTheNewAndIsSaid) {
  const int calls = CallsOfASave();
  for (int at = 1; at <= calls; ++at) {
    log.Clear();
    const fs::path place = Run(at, false);
    const std::string when = "call " + std::to_string(at) + " failed";
    ExpectOldOrNew(place, when);
    const std::optional<std::string> start = GetParam().text ? std::optional(GetParam().text()) : std::nullopt;
    const bool unchanged = start && TempFolder::Read((place / "settings.txt").string()) == *start;
    if (unchanged || !fs::exists(place / "settings.txt")) {
      EXPECT_FALSE(log.Lines().empty()) << when << ": the save failed without a word";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FileStorageFaultTest,
    ::testing::Values(
        Start{"NoFileYet", {}, false, false},
        Start{"AFile", [] { return kHead + "SaveNivel=3\nSaveFx=1\n"; }, false, true},
        Start{"ADamagedFile", [] { return kHead + "SaveNivel=3\nSaveFx=1\nthis line is damaged\n"; }, true, true},
        Start{"AnOversizedFile", [] { return kHead + "SaveNivel=3\nSaveFx=1\n" + std::string(100 * 1024, '#') + "\n"; },
              true, false},
        Start{"AFileNearTheLimit",
              [] {
                // Without the header a save adds: the text it writes would be too large.
                std::string text = "SaveNivel=3\nSaveFx=1\n";
                for (int i = 100000; text.size() + 22 < eng::kMaxSettingsBytes - 10; ++i) {
                  text += "Unknown" + std::to_string(i) + "=1234567\n";  // 22 bytes
                }
                return text;
              },
              true, true}),
    [](const ::testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

}  // namespace
