/*
 * Checks how a settings store reads its text, keeps values in range and writes them back, over a
 * temporary file or a memory storage the test can look into. The fixture's log is handed to the
 * stores under test, so a test can count the lines a problem causes. A store made anew on the same
 * path or text plays a restart, and two alive at once play two running instances. The reading
 * rules are a table: one body compares each text with the values wanted and the log line expected.
 * Memory storages also play failed reads and writes by carrying an error text.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "TempFolder.h"
#include "engine/FileStorage.h"
#include "engine/Log.h"

namespace {

using Values = std::map<std::string, int, std::less<>>;

// Stores built by the helpers hold a pointer to this fixture's log, so they must not outlive the
// test that made them.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    // The lines have to be kept, as the tests count them and compare their text.
    log.Keep(true);
    log.SetEcho(false);
  }
  // Each call builds a separate store on the path, so a second call with the same path reads what
  // the first store wrote, even while that one is still alive.
  std::unique_ptr<eng::SettingsStore> OnFile(const std::string& file) {
    return std::make_unique<eng::SettingsStore>(std::make_unique<eng::FileStorage>(file), &log);
  }
  // A store on a memory storage holding `text`; `memory` stays readable by the test.
  std::unique_ptr<eng::SettingsStore> OnMemory(std::optional<std::string> text) {
    auto storage = std::make_unique<eng::MemoryStorage>();
    storage->name = "memory";
    storage->text = std::move(text);
    // Taken before the move, as the unique_ptr is empty afterwards. The store owns the storage, so
    // this pointer is good only while the returned store lives.
    memory = storage.get();
    return std::make_unique<eng::SettingsStore>(std::move(storage), &log);
  }
  // What a later run reads from the same storage.
  static Values Reloaded(const eng::MemoryStorage& m) {
    // Only the text is copied. An error text set on the original storage does not carry over, so
    // this shows what is stored even when the original is set to fail.
    auto later = std::make_unique<eng::MemoryStorage>();
    later->text = m.text;
    return eng::SettingsStore(std::move(later), nullptr).values();
  }

  TempFolder folder;
  eng::Log log;
  // Null until OnMemory is called; a second call would point it at the newer storage.
  eng::MemoryStorage* memory = nullptr;
};

TEST_F(SettingsTest, ValuesSurviveARestartAndAbsentKeysReadZero) {
  const std::string path = folder / "sub/settings.txt";
  {
    // The inner scope destroys this store before the path is opened again, so the values below can
    // only come from the file.
    auto s = OnFile(path);
    EXPECT_EQ(s->GetInt("SaveNivel"), 0);
    s->SetInt("SaveNivel", 7);
    s->SetInt("SaveRecord", -3);
  }
  auto again = OnFile(path);
  EXPECT_EQ(again->GetInt("SaveNivel"), 7);
  EXPECT_EQ(again->GetInt("SaveRecord"), -3);
  // A finished write leaves no settings.txt.new file beside the real one.
  EXPECT_TRUE(TempFolder::NamesIn(folder.path() / "sub", "settings.txt.new").empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsTest, DamagedFileReadsAsDefaultsIsKeptAsideAndSaysSoOnce) {
  const std::string path = folder / "sub/settings.txt";
  std::filesystem::create_directories(folder.path() / "sub");
  // Counted across the rounds, because the copies set aside stay in the folder: one after the
  // first text, two after the second, three after the third.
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
    // The copy holds the damaged text unchanged, control characters included. Taking back() as
    // this round's copy relies on the newest name being listed last.
    EXPECT_EQ(TempFolder::Read(folder / ("sub/" + kept.back())), text);
    s->SetInt("SaveNivel", 2);  // the store goes on working
    EXPECT_EQ(OnFile(path)->GetInt("SaveNivel"), 2);
    std::filesystem::remove(path);
  }
}

TEST_F(SettingsTest, KeysThatCannotBeStoredAreRefused) {
  auto s = OnFile(folder / "settings.txt");
  // Each key would be unclear in a text of key=value lines, for example by holding the separator,
  // a line end, the comment sign or blanks that are trimmed on reading.
  const char* bad[] = {"a=b", "line\nbreak", "", " lead", "trail ", "tab\tin", "note#", "bell\x07"};
  for (const char* key : bad) s->SetInt(key, 1);
  EXPECT_EQ(s->values().size(), 0u);
  // One line for each refused key, so a refusal is reported every time and not just the first.
  EXPECT_EQ(log.Lines().size(), std::size(bad));
}

// One row of the reading table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct ReadCase {
  const char* name;
  std::string text;
  Values want;
  std::string logged;  // empty: read whole, nothing set aside, nothing logged
};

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
  // A substring is enough here, so a row names just the part of the message that matters to it.
  EXPECT_NE(log.Lines()[0].find(c.logged), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("saved as memory (copy 1)"), std::string::npos) << log.Lines()[0];
  ASSERT_EQ(memory->kept.size(), 1u);
  // For a text over the cap, only the existence of a copy is checked, not its content.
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
        ReadCase{"LargerThanTheCap", std::string(eng::kMaxSettingsBytes + 1, 'a'), {}, "is larger than 64 KB"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AStorageThatCannotBeReadIsNotDamageAndIsNeverWritten) {
  auto storage = std::make_unique<eng::MemoryStorage>();
  storage->name = "settings.txt";
  storage->text = kHead + "SaveNivel=40\n";
  storage->unreadable = "Permission denied";
  // Taken before the move below; the store then owns the storage, and m stays valid as long as s
  // does.
  eng::MemoryStorage& m = *storage;
  eng::SettingsStore s(std::move(storage), &log);
  EXPECT_EQ(s.GetInt("SaveNivel"), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0],
            "Settings file settings.txt cannot be read (Permission denied); running with defaults and leaving it as "
            "it is");
  s.SetInt("SaveNivel", 1);
  s.SetInt("SaveFx", 1);
  // The failed read at the start decides for the whole run. Writing now would replace
  // SaveNivel=40, which this store never saw, with values grown from defaults.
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
  // The rules come after the text was read, and still hold for values already loaded: -5 reads as
  // 0 and 2000000000 as 1000.
  s->SetRule("low", {0, 100, true});
  s->SetRule("high", {0, 1000, true});
  s->SetRule("absent", {5, 10, false});
  EXPECT_EQ(s->GetInt("low"), 0);
  EXPECT_EQ(s->GetInt("high"), 1000);
  EXPECT_EQ(s->GetInt("free"), -5);
  // The range 5 to 10 does not lift a missing key to 5.
  EXPECT_EQ(s->GetInt("absent"), 0);  // a missing key still reads 0
  s->SetInt("low", 50);
  EXPECT_EQ(s->GetInt("low"), 50);
}

TEST_F(SettingsTest, TwoInstancesOnOneFileLoseNothingAndNeverLowerWhatOnlyGrows) {
  const std::string path = folder / "settings.txt";
  auto a = OnFile(path);
  auto b = OnFile(path);
  // Both stores get the rules before any write, as either of them may be the one that would lower
  // a stored value.
  for (auto* s : {a.get(), b.get()}) {
    for (const char* key : {"SaveNivel", "SaveRecord"}) s->SetRule(key, {0, INT_MAX, true});
  }
  a->SetInt("SaveNivel", 32);
  a->SetInt("SaveRecord", 5000);
  a->SetInt("Publicidad", 3);
  b->SetInt("SaveNivel", 13);   // b never saw a's progress
  b->SetInt("SaveFx", 1);       // b's own setting
  b->SetInt("Publicidad", 0);   // a key the game lowers: the last writer's value
  // This write must not bring back the 3 that a itself set for Publicidad earlier; the 0 stored by
  // b stays.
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
  // The hook refers to the local counter, which is declared before the store and so outlives it.
  eng::SettingsStore s(std::move(storage), &log, [&] { ++saved; });
  s.SetInt("SaveFx", 1);
  s.SetInt("SaveFx", 1);  // unchanged: nothing written
  s.SetInt("SaveMusic", 1);
  EXPECT_EQ(saved, 2);
  m.failWrites = "No space left on device";
  s.SetInt("SaveAudio", 1);
  s.SetInt("SaveAudio", 0);
  EXPECT_EQ(saved, 2);
  // Two writes failed, yet the complaint is logged once.
  EXPECT_EQ(
      log.Count(
          "Settings could not be written to settings.txt; keeping them for this run only (No space left on device)"),
      1);
  m.failWrites.clear();
  s.SetInt("SaveControl", 1);  // the next write carries what could not be written before
  EXPECT_EQ(saved, 3);
  // SaveAudio was set to 1 and then 0 while writes failed; the later value is the one that goes
  // out.
  EXPECT_EQ(Reloaded(m), (Values{{"SaveAudio", 0}, {"SaveControl", 1}, {"SaveFx", 1}, {"SaveMusic", 1}}));
}

// A value built from several keys, changed where two instances could tear it: each instance's
// change sees what the other wrote, so neither loses the other's part.
TEST_F(SettingsTest, AnUpdateReadsWhatIsStoredAtThatMomentAndWritesInTheSamePlace) {
  const std::string path = folder / "settings.txt";
  auto a = OnFile(path);
  auto b = OnFile(path);  // loaded before a wrote anything
  const auto append = [](int value) {
    // The count is read from the map passed in, not from a captured value. A missing count starts
    // at 0, so the three calls below store 500 as Lista1, 700 as Lista2 and 900 as Lista3,
    // whichever instance runs them.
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
  // b's last update was the second one, so it does not see the third entry, but it did take over
  // Lista1, which a wrote.
  EXPECT_EQ(b->GetInt("Lista"), 2) << "the group as written is the store's own";
  EXPECT_EQ(b->GetInt("Lista1"), 500);
  EXPECT_EQ(a->GetInt("Lista2"), 700);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsTest, AnUpdateThatCannotBeWrittenHoldsForTheRunAndGoesOutWithTheNextWrite) {
  auto s = OnMemory(kHead + "Lista=1\nLista1=5\n");
  memory->failWrites = "No space left on device";
  // The change works on the loaded value, so 5 becomes 6 and is readable at once although the
  // write fails.
  s->Update("Lista", [](Values& v) { v["Lista1"] = v["Lista1"] + 1; });
  EXPECT_EQ(s->GetInt("Lista1"), 6);
  memory->failWrites.clear();
  s->SetInt("SaveFx", 1);
  EXPECT_EQ(Reloaded(*memory), (Values{{"Lista", 1}, {"Lista1", 6}, {"SaveFx", 1}}));
  // Without a storage or a log, an update still has to take effect.
  eng::SettingsStore alone;  // in memory only
  alone.Update("Lista", [](Values& v) { v["Lista"] = 2; });
  EXPECT_EQ(alone.GetInt("Lista"), 2);
}

TEST_F(SettingsTest, DeleteAllEmptiesTheStorageToo) {
  auto s = OnMemory(kHead + "SaveNivel=4\n");
  // A rule that lets a value only grow must not stop the deletion from taking 4 back to 0.
  s->SetRule("SaveNivel", {0, INT_MAX, true});
  s->DeleteAll();
  EXPECT_EQ(s->GetInt("SaveNivel"), 0);
  EXPECT_TRUE(Reloaded(*memory).empty());
}

}  // namespace
