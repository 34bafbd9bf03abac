// A game held in memory until someone keeps it: held whole up to its bound, let go past it, and
// kept under a file name of the local time.
#include "engine/HeldRecording.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HeldRecordingTest, HoldsTheTextUpToItsBoundThenLetsItGoAndRefusesMore) {
  eng::HeldRecording r;
  EXPECT_TRUE(r.Write("# artillero recording 1\n"));
  EXPECT_TRUE(r.Write("frame 16667\n"));
  EXPECT_EQ(r.text(), "# artillero recording 1\nframe 16667\n");
  const std::string rest(eng::kMaxHeldRecording - r.text().size(), 'x');
  EXPECT_TRUE(r.Write(rest)) << "exactly at the bound";
  EXPECT_FALSE(r.tooLong());
  EXPECT_FALSE(r.Write("y"));
  EXPECT_TRUE(r.tooLong());
  EXPECT_EQ(r.text(), "") << "a game without its start cannot be replayed: nothing is kept";
  EXPECT_FALSE(r.Write("frame 16667\n")) << "and nothing after";
}

TEST(HeldRecordingTest, NamesTheFileByTheLocalDateAndTime) {
  struct Case {
    const char* name;
    std::tm when;
    const char* file;
  };
  auto at = [](int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
  };
  const Case cases[] = {
      {"single digits padded", at(2026, 1, 2, 3, 4, 5), "recording-20260102-030405.txt"},
      {"the last second of a year", at(2026, 12, 31, 23, 59, 59), "recording-20261231-235959.txt"},
      {"midnight", at(2027, 6, 15, 0, 0, 0), "recording-20270615-000000.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::RecordingFileName(c.when), c.file) << c.name;
}

}  // namespace
