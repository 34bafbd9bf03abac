// Where recordings go: memory until a game is kept, then a file with everything from the start;
// files that cannot take one; and what a recording keeps of the advertising identifiers' file,
// which gives the game the same log line and never holds an identifier.
#include "app/RecordingFile.h"

#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "engine/Log.h"

namespace {

TEST(RecordingFileTest, WhatMemoryHeldGoesFirstIntoTheFileOnceItOpens) {
  TempFolder folder;
  app::RecordingFile out;
  EXPECT_TRUE(out.Write("header\n"));
  EXPECT_TRUE(out.Write("frame 1\n"));
  EXPECT_FALSE(out.open());
  const std::string path = folder / "kept.txt";
  ASSERT_EQ(out.Open(path, true), "");
  EXPECT_TRUE(out.Write("frame 2\n"));
  EXPECT_EQ(TempFolder::Read(path), "header\nframe 1\nframe 2\n");
  // A kept game never replaces a file; a recording asked for by name does.
  app::RecordingFile again;
  EXPECT_EQ(again.Open(path, true), "it cannot be written (File exists)");
  ASSERT_EQ(again.Open(path), "");
  EXPECT_TRUE(again.Write("new\n"));
  EXPECT_EQ(TempFolder::Read(path), "new\n");
  EXPECT_EQ(app::RecordingFile::Refusal(folder.path().string()), "it is a folder");
  EXPECT_EQ(app::RecordingFile::Refusal("/dev/null"), "it is a device");
  EXPECT_EQ(app::RecordingFile().Open(folder / "no/such/folder.txt"),
            "it cannot be written (No such file or directory)");
  const std::string name = app::NewRecordingName(folder.path().string());
  EXPECT_EQ(name.rfind((folder.path() / "recording-").string(), 0), 0u) << name;
  EXPECT_EQ(name.size(), (folder.path() / "recording-20240613-142501.txt").string().size()) << name;
}

TEST(RecordingFileTest, AGameTooLongForMemoryIsNotKept) {
  app::RecordingFile out;
  const std::string megabyte(1 << 20, 'x');
  int written = 0;
  while (out.Write(megabyte)) ++written;
  EXPECT_EQ(written, static_cast<int>(eng::kMaxHeldRecording >> 20));
  EXPECT_TRUE(out.tooLongForMemory());
}

TEST(RecordingFileTest, TheAdsFileIsKeptAsWhereItIsAndWhatReadingFoundNeverItsIdentifiers) {
  struct Case {
    const char* name;
    AdsConfigSource source;
  };
  const Case cases[] = {
      {"nowhere to look", {}},
      {"missing", {"/home/p/.config/artillero/ads.conf", std::nullopt, "not found"}},
      {"too large", {"/etc/ads.conf", std::nullopt, "is too large"}},
      {"damaged", {"/etc/ads.conf", "# ids\nappId=prod-app\n\nappId=twice\n", ""}},
      {"read", {"/etc/ads.conf", "appId=prod-app\nbannerUnitId=prod-banner\n", ""}},
  };
  for (const Case& c : cases) {
    eng::Log original, replayed;
    for (eng::Log* l : {&original, &replayed}) {
      l->Keep(true);
      l->SetEcho(false);
    }
    (void)AdsConfig::From(c.source, original);
    const std::vector<std::string> note = app::AdsConfigNote(c.source);
    (void)AdsConfig::From(app::AdsConfigFromNote(note), replayed);
    EXPECT_EQ(replayed.Lines(), original.Lines()) << c.name;
    for (const std::string& field : note) EXPECT_EQ(field.find("prod-"), std::string::npos) << c.name;
  }
  EXPECT_EQ(app::AdsConfigNote(cases[3].source), (std::vector<std::string>{"/etc/ads.conf", "damaged", "4"}));
}

}  // namespace
