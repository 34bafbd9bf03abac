#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>

#include "TempFolder.h"
#include "engine/FileStorage.h"
#include "engine/Log.h"

namespace {

using Values = std::map<std::string, int, std::less<>>;

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    log.Keep(true);
    log.SetEcho(false);
  }
  std::unique_ptr<eng::SettingsStore> OnFile(const std::string& file) {
    return std::make_unique<eng::SettingsStore>(std::make_unique<eng::FileStorage>(file), &log);
  }
  // A store on a memory storage holding `text`; `memory` stays readable by the test.
  std::unique_ptr<eng::SettingsStore> OnMemory(std::optional<std::string> text) {
    auto storage = std::make_unique<eng::MemoryStorage>();
    storage->name = "memory";
    storage->text = std::move(text);
    memory = storage.get();
    return std::make_unique<eng::SettingsStore>(std::move(storage), &log);
  }
  // What a later run reads from the same storage.
  static Values Reloaded(const eng::MemoryStorage& m) {
    auto later = std::make_unique<eng::MemoryStorage>();
    later->text = m.text;
    return eng::SettingsStore(std::move(later), nullptr).values();
  }

  TempFolder folder;
  eng::Log log;
  eng::MemoryStorage* memory = nullptr;
};

TEST_F(SettingsTest, ValuesSurviveARestartAndAbsentKeysReadZero) {
  const std::string path = folder / "sub/settings.txt";
  {
    auto s = OnFile(path);
    EXPECT_EQ(s->GetInt("SaveNivel"), 0);
    s->SetInt("SaveNivel", 7);
    s->SetInt("SaveRecord", -3);
  }
  auto again = OnFile(path);
  EXPECT_EQ(again->GetInt("SaveNivel"), 7);
  EXPECT_EQ(again->GetInt("SaveRecord"), -3);
  EXPECT_TRUE(TempFolder::NamesIn(folder.path() / "sub", "settings.txt.new").empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsTest, DamagedFileReadsAsDefaultsIsKeptAsideAndSaysSoOnce) {
  const std::string path = folder / "sub/settings.txt";
  std::filesystem::create_directories(folder.path() / "sub");
  size_t copies = 0;
  for (const std::string& text :
       {std::string("garbage\x01\x02"), std::string("# artillero settings 1\nSaveNivel=12x\n"), std::string("")}) {
    TempFolder::Write(path, text);
    log.Clear();
    auto s = OnFile(path);
    EXPECT_EQ(s->GetInt("SaveNivel"), 0) << text;
    EXPECT_EQ(log.Lines().size(), 1u) << text;
    const auto kept = TempFolder::NamesIn(folder.path() / "sub", "settings.txt.bad-");
    ASSERT_EQ(kept.size(), ++copies) << text;  // each damaged file under a name of its own
    EXPECT_EQ(TempFolder::Read(folder / ("sub/" + kept.back())), text);
    s->SetInt("SaveNivel", 2);  // the store goes on working
    EXPECT_EQ(OnFile(path)->GetInt("SaveNivel"), 2);
    std::filesystem::remove(path);
  }
}

TEST_F(SettingsTest, KeysThatCannotBeStoredAreRefused) {
  auto s = OnFile(folder / "settings.txt");
  const char* bad[] = {"a=b", "line\nbreak", "", " lead", "trail ", "tab\tin", "note#", "bell\x07"};
  for (const char* key : bad) s->SetInt(key, 1);
  EXPECT_EQ(s->values().size(), 0u);
  EXPECT_EQ(log.Lines().size(), std::size(bad));
}

struct ReadCase {
  const char* name;
  std::string text;
  Values want;
  std::string logged;  // empty: read whole, nothing set aside, nothing logged
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) {
  return os << c.name;
}

class SettingsReadTest : public SettingsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsReadTest, KeepsWhatCanBeReadAndSetsTheRestAsideWithOneLine) {
  const ReadCase& c = GetParam();
  auto s = OnMemory(c.text);
  EXPECT_EQ(s->values(), c.want);
  if (c.logged.empty()) {
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(memory->kept.empty());
    EXPECT_EQ(memory->writes, 0);  // a sound file is not rewritten on reading
    return;
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(c.logged), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("saved as memory (copy 1)"), std::string::npos) << log.Lines()[0];
  ASSERT_EQ(memory->kept.size(), 1u);
  if (c.text.size() <= eng::kMaxSettingsBytes) {
    EXPECT_EQ(memory->kept[0], c.text);
  }
  // What was kept is in place at once, so a crash now loses none of it.
  EXPECT_EQ(Reloaded(*memory), c.want);
}

const std::string kHead = "# artillero settings 1\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsReadTest,
    ::testing::Values(
        ReadCase{
            "CrlfLineEnds", "# artillero settings 1\r\nSaveNivel=3\r\nSaveFx=1\r\n", {{"SaveFx", 1}, {"SaveNivel", 3}}},
        ReadCase{"CrAloneEndsALine", "SaveNivel=3\rSaveFx=1\r", {{"SaveFx", 1}, {"SaveNivel", 3}}},
        ReadCase{
            "BlanksAroundTheEqualsSign", kHead + "SaveNivel = 3\n\tSaveFx=\t1 \n", {{"SaveFx", 1}, {"SaveNivel", 3}}},
        ReadCase{"CommentsAndBlankLines", kHead + "\n# kept by hand\n  \nSaveNivel=3\n", {{"SaveNivel", 3}}},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF" + kHead + "SaveNivel=3\n", {{"SaveNivel", 3}}},
        ReadCase{"PlusSign", kHead + "SaveNivel=+7\nSaveRecord=-0\n", {{"SaveNivel", 7}, {"SaveRecord", 0}}},
        ReadCase{"NoHeader", "SaveNivel=3\n", {{"SaveNivel", 3}}},
        ReadCase{"LimitsOfInt", kHead + "a=2147483647\nb=-2147483648\n", {{"a", INT_MAX}, {"b", INT_MIN}}},
        ReadCase{"OneBadLineAmongGoodOnes",
                 kHead + "SaveNivel=3\nSaveFx=x\nSaveRecord=9\n",
                 {{"SaveNivel", 3}, {"SaveRecord", 9}},
                 "could not be read in full: SaveFx (line 3); kept the keys that could be read"},
        ReadCase{"NumbersBeyondInt",
                 kHead + "SavePuntos=99999999999\nSaveNivel=2\nSaveRecord=-99999999999\n",
                 {{"SaveNivel", 2}, {"SavePuntos", INT_MAX}, {"SaveRecord", INT_MIN}},
                 "SavePuntos (line 2, out of range), SaveRecord (line 4, out of range)"},
        ReadCase{"LinesWithoutAKey", kHead + "=5\njust words\nSaveNivel=1\n", {{"SaveNivel", 1}}, "line 2, line 3"},
        ReadCase{"Garbage", "garbage\x01\x02", {}, "could not be read in full: line 1; starting from defaults"},
        ReadCase{"ManyBadLinesNamedInShort", kHead + "a\nb\nc\nd\ne\nf\ng\n", {}, "line 6, and 2 more"},
        ReadCase{"Empty", "", {}, "is empty; starting from defaults"},
        ReadCase{"LargerThanTheCap", std::string(eng::kMaxSettingsBytes + 1, 'a'), {}, "is larger than 64 KB"},
        // A key there twice, as a hand edit or a broken tool leaves it: the last counts.
        ReadCase{"AKeyTwice",
                 kHead + "SaveFx=1\nSaveMusic=1\nSaveFx=0\n",
                 {{"SaveFx", 0}, {"SaveMusic", 1}},
                 "holds keys more than once: SaveFx (lines 2, 4: kept the last, 0); kept the keys that could be read"},
        ReadCase{"AKeyTwiceAndABadLine",
                 kHead + "SaveFx=1\nbad\nSaveFx=0\n",
                 {{"SaveFx", 0}},
                 "could not be read in full: line 3, and holds keys more than once: SaveFx (lines 2, 4: kept the "
                 "last, 0)"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AStorageThatCannotBeReadIsNotDamageAndIsNeverWritten) {
  auto storage = std::make_unique<eng::MemoryStorage>();
  storage->name = "settings.txt";
  storage->text = kHead + "SaveNivel=40\n";
  storage->unreadable = "Permission denied";
  eng::MemoryStorage& m = *storage;
  eng::SettingsStore s(std::move(storage), &log);
  EXPECT_EQ(s.GetInt("SaveNivel"), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0],
            "Settings file settings.txt cannot be read (Permission denied); running with defaults and leaving it as "
            "it is");
  s.SetInt("SaveNivel", 1);
  s.SetInt("SaveFx", 1);
  m.unreadable.clear();  // readable again later: still nothing of this run went there
  s.SetInt("SaveRecord", 1);
  EXPECT_EQ(s.GetInt("SaveFx"), 1);
  EXPECT_EQ(m.writes, 0);
  EXPECT_TRUE(m.kept.empty());
  EXPECT_EQ(*m.text, kHead + "SaveNivel=40\n");
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SettingsTest, RulesKeepWhatIsReadBackInsideTheirRange) {
  auto s = OnMemory(kHead + "low=-5\nhigh=2000000000\nfree=-5\n");
  s->SetRule("low", {0, 100, true});
  s->SetRule("high", {0, 1000, true});
  s->SetRule("absent", {5, 10, false});
  EXPECT_EQ(s->GetInt("low"), 0);
  EXPECT_EQ(s->GetInt("high"), 1000);
  EXPECT_EQ(s->GetInt("free"), -5);
  EXPECT_EQ(s->GetInt("absent"), 0);  // a missing key still reads 0
  s->SetInt("low", 50);
  EXPECT_EQ(s->GetInt("low"), 50);
}

TEST_F(SettingsTest, TwoInstancesOnOneFileLoseNothingAndNeverLowerWhatOnlyGrows) {
  const std::string path = folder / "settings.txt";
  auto a = OnFile(path);
  auto b = OnFile(path);
  for (auto* s : {a.get(), b.get()}) {
    for (const char* key : {"SaveNivel", "SaveRecord"}) s->SetRule(key, {0, INT_MAX, true});
  }
  a->SetInt("SaveNivel", 32);
  a->SetInt("SaveRecord", 5000);
  a->SetInt("Publicidad", 3);
  b->SetInt("SaveNivel", 13);   // b never saw a's progress
  b->SetInt("SaveFx", 1);       // b's own setting
  b->SetInt("Publicidad", 0);   // a key the game lowers: the last writer's value
  a->SetInt("SaveControl", 1);  // a writes again: b's setting stays
  auto later = OnFile(path);
  EXPECT_EQ(later->values(),
            (Values{{"Publicidad", 0}, {"SaveControl", 1}, {"SaveFx", 1}, {"SaveNivel", 32}, {"SaveRecord", 5000}}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsTest, TheSavedHookRunsOnceForEachWriteThatReachedTheStorage) {
  int saved = 0;
  auto storage = std::make_unique<eng::MemoryStorage>();
  storage->name = "settings.txt";
  eng::MemoryStorage& m = *storage;
  eng::SettingsStore s(std::move(storage), &log, [&] { ++saved; });
  s.SetInt("SaveFx", 1);
  s.SetInt("SaveFx", 1);  // unchanged: nothing written
  s.SetInt("SaveMusic", 1);
  EXPECT_EQ(saved, 2);
  m.failWrites = "No space left on device";
  s.SetInt("SaveAudio", 1);
  s.SetInt("SaveAudio", 0);
  EXPECT_EQ(saved, 2);
  EXPECT_EQ(
      log.Count(
          "Settings could not be written to settings.txt; keeping them for this run only (No space left on device)"),
      1);
  m.failWrites.clear();
  s.SetInt("SaveControl", 1);  // the next write carries what could not be written before
  EXPECT_EQ(saved, 3);
  EXPECT_EQ(Reloaded(m), (Values{{"SaveAudio", 0}, {"SaveControl", 1}, {"SaveFx", 1}, {"SaveMusic", 1}}));
}

// A value built from several keys, changed where two instances could tear it: each instance's
// change sees what the other wrote, so neither loses the other's part.
TEST_F(SettingsTest, AnUpdateReadsWhatIsStoredAtThatMomentAndWritesInTheSamePlace) {
  const std::string path = folder / "settings.txt";
  auto a = OnFile(path);
  auto b = OnFile(path);  // loaded before a wrote anything
  const auto append = [](int value) {
    return [value](Values& v) {
      int n = v["Lista"];
      v["Lista" + std::to_string(++n)] = value;
      v["Lista"] = n;
    };
  };
  a->Update("Lista", append(500));
  b->SetInt("SaveFx", 1);
  b->Update("Lista", append(700));  // b never read a's entry, but its change sees it
  a->Update("Lista", append(900));
  auto later = OnFile(path);
  EXPECT_EQ(later->values(), (Values{{"Lista", 3}, {"Lista1", 500}, {"Lista2", 700}, {"Lista3", 900}, {"SaveFx", 1}}));
  EXPECT_EQ(b->GetInt("Lista"), 2) << "the group as written is the store's own";
  EXPECT_EQ(b->GetInt("Lista1"), 500);
  EXPECT_EQ(a->GetInt("Lista2"), 700);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsTest, AnUpdateThatCannotBeWrittenHoldsForTheRunAndGoesOutWithTheNextWrite) {
  auto s = OnMemory(kHead + "Lista=1\nLista1=5\n");
  memory->failWrites = "No space left on device";
  s->Update("Lista", [](Values& v) { v["Lista1"] = v["Lista1"] + 1; });
  EXPECT_EQ(s->GetInt("Lista1"), 6);
  memory->failWrites.clear();
  s->SetInt("SaveFx", 1);
  EXPECT_EQ(Reloaded(*memory), (Values{{"Lista", 1}, {"Lista1", 6}, {"SaveFx", 1}}));
  eng::SettingsStore alone;  // in memory only
  alone.Update("Lista", [](Values& v) { v["Lista"] = 2; });
  EXPECT_EQ(alone.GetInt("Lista"), 2);
}

TEST_F(SettingsTest, DeleteAllEmptiesTheStorageToo) {
  auto s = OnMemory(kHead + "SaveNivel=4\n");
  s->SetRule("SaveNivel", {0, INT_MAX, true});
  s->DeleteAll();
  EXPECT_EQ(s->GetInt("SaveNivel"), 0);
  EXPECT_TRUE(Reloaded(*memory).empty());
}

// A key that only grows, there twice, reads as its larger value: no writer ever lowered it, so the
// smaller one is the stale line. The store knows the rules before it reads.
TEST_F(SettingsTest, AGrowingKeyThereTwiceKeepsItsLargestValueAndSaysSo) {
  auto storage = std::make_unique<eng::MemoryStorage>();
  storage->name = "memory";
  storage->text = kHead + "SaveNivel=20\nSaveFx=1\nSaveNivel=3\nSaveFx=0\nSaveNivel=7\n";
  memory = storage.get();
  eng::SettingsStore s(std::move(storage), &log, {}, {{"SaveNivel", {0, 1'000'000, true}}, {"SaveFx", {}}});
  EXPECT_EQ(s.GetInt("SaveNivel"), 20);
  EXPECT_EQ(s.GetInt("SaveFx"), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(
      log.Lines()[0],
      "Settings file memory holds keys more than once: SaveFx (lines 3, 5: kept the last, 0), SaveNivel (lines 2, "
      "4, 6: kept the largest, 20); kept the keys that could be read, the original is saved as memory (copy 1)");
  EXPECT_EQ(Reloaded(*memory), (Values{{"SaveFx", 0}, {"SaveNivel", 20}}));
  ASSERT_EQ(memory->kept.size(), 1u);
}

// A file just under the limit, of keys the game does not know but keeps, would grow past it with
// the header and the game's own keys, and then be refused when read back: the keys the game does
// not know make room instead, the original is kept aside, and the next start reads everything.
TEST_F(SettingsTest, AFileNearTheLimitNeverBecomesOneThatCannotBeReadBack) {
  const std::string path = folder / "settings.txt";
  std::string text = "SaveNivel=50\nSavePuntos=90000\n";
  for (int i = 100000; text.size() + 22 < eng::kMaxSettingsBytes - 10; ++i) {
    text += "Unknown" + std::to_string(i) + "=1234567\n";
  }
  TempFolder::Write(path, text);
  const eng::SettingsStore::Rules rules = {{"SaveNivel", {0, 1'000'000, true}},
                                           {"SavePuntos", {0, 1'000'000'000, true}},
                                           {"SaveFx", {}},
                                           {"Publicidad", {}},
                                           {"PistaBombas", {}}};
  auto onFile = [&] {
    return std::make_unique<eng::SettingsStore>(std::make_unique<eng::FileStorage>(path), &log, nullptr, rules);
  };
  {
    auto s = onFile();
    for (const char* key : {"SaveFx", "Publicidad", "PistaBombas"}) {
      s->SetInt(key, 1);
      EXPECT_LE(std::filesystem::file_size(path), eng::kMaxSettingsBytes) << "after " << key;
    }
    s->SetInt("Publicidad", 2);
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].rfind("Settings file " + path +
                                     ": left out keys this game does not use, so that it stays within 64 KB and reads "
                                     "back: Unknown",
                                 0),
            0u)
      << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("; the original is saved as " + path + ".bad-"), std::string::npos) << log.Lines()[0];
  const auto copies = TempFolder::NamesIn(folder.path(), "settings.txt.bad-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(TempFolder::Read(folder / copies[0]), text) << "the keys left out are kept aside";
  log.Clear();
  auto again = onFile();
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
  EXPECT_EQ(again->GetInt("SaveNivel"), 50);
  EXPECT_EQ(again->GetInt("SavePuntos"), 90000);
  EXPECT_EQ(again->GetInt("SaveFx"), 1);
  EXPECT_EQ(again->GetInt("Publicidad"), 2);
  EXPECT_EQ(again->GetInt("PistaBombas"), 1);
  EXPECT_GT(again->values().size(), 2700u) << "only what did not fit, and a little room, was left out";
}

// What a read-only storage holds is read and never replaced, damaged or not; one line says so.
TEST_F(SettingsTest, AReadOnlyStorageIsReadAndNeverReplaced) {
  for (const std::string& text : {kHead + "SaveNivel=4\n", kHead + "SaveNivel=4\nbad\n"}) {
    log.Clear();
    auto storage = std::make_unique<eng::MemoryStorage>();
    storage->name = "settings.txt";
    storage->text = text;
    storage->readOnly = true;
    eng::MemoryStorage& m = *storage;
    eng::SettingsStore s(std::move(storage), &log);
    EXPECT_EQ(s.GetInt("SaveNivel"), 4);
    s.SetInt("SaveNivel", 5);
    EXPECT_EQ(s.GetInt("SaveNivel"), 5);
    EXPECT_EQ(m.writes, 0);
    EXPECT_TRUE(m.kept.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0],
              text.find("bad") == std::string::npos
                  ? "Settings file settings.txt is read-only; running with what it holds, keeping "
                    "changes for this run only and leaving it as it is"
                  : "Settings file settings.txt could not be read in full: line 3, and it is read-only; "
                    "running with what could be read, keeping changes for this run only and leaving "
                    "it as it is");
  }
}

}  // namespace
