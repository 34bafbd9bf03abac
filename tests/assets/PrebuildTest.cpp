#include "assets/Prebuild.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

TEST(PrebuildTest, EachThingIsMadeOnceAndHandedOutOnce) {
  std::mutex m;
  std::map<std::string, int> made;
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back("n" + std::to_string(i));
  assets::Prebuild<std::string> build(
      names,
      [&](std::string_view n) -> std::optional<std::string> {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        std::lock_guard lock(m);
        ++made[std::string(n)];
        if (n == "n7") return std::nullopt;  // the maker has nothing for this one
        return "made " + std::string(n);
      },
      4);
  // Ask from the main thread while the workers go, in the opposite order, so both sides race.
  for (int i = 39; i >= 0; --i) {
    const std::string n = "n" + std::to_string(i);
    auto got = build.Take(n);
    ASSERT_TRUE(got.has_value()) << n;
    if (i == 7) {
      EXPECT_FALSE(got->has_value());
    } else {
      EXPECT_EQ(**got, "made " + n);
    }
    EXPECT_FALSE(build.Take(n).has_value()) << "a second ask gets nothing";
  }
  EXPECT_EQ(made.size(), 40u);
  for (const auto& [n, count] : made) EXPECT_EQ(count, 1) << n;
  EXPECT_FALSE(build.Take("not on the list").has_value());
}

TEST(PrebuildTest, GoingAwayWhileWorkingWaitsForWhatIsBeingMade) {
  std::atomic<int> started{0}, finished{0};
  {
    assets::Prebuild<int> build(
        {"a", "b", "c", "d", "e", "f"},
        [&](std::string_view) -> std::optional<int> {
          ++started;
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          return ++finished;
        },
        2);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(started.load(), finished.load()) << "nothing is left half made";
}

// With no workers (as in a build without threads) nothing is made ahead: each thing is made on the
// asking thread at the moment it is asked for, once.
TEST(PrebuildTest, WithoutWorkersEachThingIsMadeWhenAskedOnTheAskingThread) {
  std::vector<std::string> made;
  std::vector<std::thread::id> on;
  assets::Prebuild<std::string> build(
      {"a", "b", "c"},
      [&](std::string_view n) -> std::optional<std::string> {
        made.emplace_back(n);
        on.push_back(std::this_thread::get_id());
        return "made " + std::string(n);
      },
      0);
  EXPECT_EQ(build.workers(), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(made.empty()) << "nothing is made before it is asked for";
  auto c = build.Take("c");
  ASSERT_TRUE(c && *c);
  EXPECT_EQ(**c, "made c");
  EXPECT_EQ(made, std::vector<std::string>{"c"});
  EXPECT_FALSE(build.Take("c").has_value());
  EXPECT_TRUE(build.Has("a"));
  ASSERT_TRUE(build.Take("a").has_value());
  EXPECT_EQ(made, (std::vector<std::string>{"c", "a"}));
  for (const std::thread::id& id : on) EXPECT_EQ(id, std::this_thread::get_id());
}

// A build without threads (ARTILLERO_THREADS off) starts none, whatever is asked for.
TEST(PrebuildTest, WorkersStartOnlyInABuildWithThreads) {
  assets::Prebuild<int> build(
      {"a", "b", "c"}, [](std::string_view) -> std::optional<int> { return 1; }, 2);
  EXPECT_EQ(build.workers(), assets::kThreadsBuilt ? 2u : 0u);
  EXPECT_EQ(assets::DefaultWorkers(4) > 0, assets::kThreadsBuilt);
  for (const char* n : {"a", "b", "c"}) EXPECT_TRUE(build.Take(n).has_value()) << n;
}

}  // namespace
