/*
 * Checks how many threads the software rasteriser is given and how that choice reaches the process
 * environment. The table tests the decision alone from a setting and a core count; the last test
 * runs the set and undo calls on the real variable, then restores what it held.
 */
#include "platform/desktop/RasterizerThreads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace {

struct Case {
  std::string name;
  const char* asked;  // the user's LP_NUM_THREADS, or none
  unsigned cores;
  // No value means the user's setting stands and nothing is to be chosen.
  std::optional<unsigned> threads;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class RasterizerThreadsTest : public ::testing::TestWithParam<Case> {};

TEST_P(RasterizerThreadsTest, TwoThreadsUnlessTheUserOrTheMachineSaysOtherwise) {
  const Case& c = GetParam();
  EXPECT_EQ(desktop::RasterizerThreads(c.asked, c.cores), c.threads);
}

// With no setting the count is two, or one on a single core; a core count of 0 means unknown, as
// hardware_concurrency may report, and gives two. Even "0" from the user counts as a choice.
INSTANTIATE_TEST_SUITE_P(Cases, RasterizerThreadsTest,
                         ::testing::Values(Case{"ManyCores", nullptr, 15, 2u}, Case{"TwoCores", nullptr, 2, 2u},
                                           Case{"OneCore", nullptr, 1, 1u}, Case{"CoresUnknown", nullptr, 0, 2u},
                                           Case{"TheUsersChoice", "8", 15, std::nullopt},
                                           Case{"TheUsersZero", "0", 15, std::nullopt},
                                           Case{"SetButEmpty", "", 15, std::nullopt}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The variable itself, as the window sets it before its first context and takes it back.
TEST(RasterizerThreadsEnvironmentTest, SetOnlyWhenAbsentAndTakenBack) {
  const char* before = std::getenv("LP_NUM_THREADS");
  // Copied before the variable is changed, because the pointer from getenv may not survive
  // unsetenv or setenv.
  const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
  unsetenv("LP_NUM_THREADS");
  ASSERT_TRUE(desktop::ChooseRasterizerThreads());
  ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
  EXPECT_EQ(std::string(std::getenv("LP_NUM_THREADS")),
            std::to_string(*desktop::RasterizerThreads(nullptr, std::thread::hardware_concurrency())));
  desktop::UndoRasterizerThreads();
  EXPECT_EQ(std::getenv("LP_NUM_THREADS"), nullptr);
  // The 1 lets setenv overwrite; a value already present must make the choice return false and
  // stay as it is.
  setenv("LP_NUM_THREADS", "5", 1);
  EXPECT_FALSE(desktop::ChooseRasterizerThreads());
  EXPECT_EQ(std::string(std::getenv("LP_NUM_THREADS")), "5");
  if (kept) {
    setenv("LP_NUM_THREADS", kept->c_str(), 1);
  } else {
    unsetenv("LP_NUM_THREADS");
  }
}

}  // namespace
