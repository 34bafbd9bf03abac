/*
 * Tests how settings are kept on disk, with real files in a temporary folder and mostly through a
 * SettingsStore on top of the storage. Creating a store reads the file at once, and setting a
 * value saves at once, so many tests need only build a store and then look at the folder and the
 * log. To see the order of a save's steps, the program defines its own fsync and rename, which
 * note each call in a shared list and pass it on. The rest covers paths that must be refused,
 * links, damaged or oversized files, leftover temporaries and missing rights.
 */
#include "engine/FileStorage.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/Settings.h"

// The order of syncs and renames is what makes a save survive a power cut, and nothing but the
// calls themselves shows it: this test program sees them on their way to the C library.
namespace {
// Switched on only around the one save being watched, so file work elsewhere in the program
// doesn't land in the list.
bool recording = false;
std::vector<std::string> calls;
}  // namespace

// Being defined in the program itself, this is found before the C library's fsync. RTLD_NEXT then
// finds the library's own function, so the data is still synced; calling fsync by name here would
// recurse forever.
extern "C" int fsync(int fd) {
  static auto* real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  if (recording) {
    // A descriptor doesn't say what it stands for, so its mode tells a folder's sync from a
    // file's.
    struct stat st {};
    ::fstat(fd, &st);
    calls.push_back(S_ISDIR(st.st_mode) ? "sync folder" : "sync file");
  }
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static auto* real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  // Only the file name is noted, since the temporary folder's path is of no interest to the test.
  if (recording) calls.push_back(std::string("rename ") + std::filesystem::path(from).filename().string());
  return real(from, to);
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

}  // namespace
