/*
 * Checks which front end a command line leads to and what that front end does. Each Case goes
 * through app::Parse, then app::ChooseFrontEnd, and the row that comes back is compared field by
 * field. A separate test walks the whole table for its order and names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrontEnds.h"
#include "app/Options.h"

namespace {

// The cases fill these fields by position: two swapped booleans still compile and only change what
// is expected.
struct Case {
  const char* name;
  std::vector<std::string> args;
  app::FrontEndId id;
  bool draws, window;
  app::LogTo log;
  bool summary, keeps;
};

class FrontEndsTest : public testing::TestWithParam<Case> {};

// The command line's options choose one front end, and what it does follows from the table alone.
TEST_P(FrontEndsTest, OptionsChooseOneFrontEnd) {
  const Case& c = GetParam();
  const app::ParseResult parsed = app::Parse(c.args);
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  const app::FrontEnd& f = app::ChooseFrontEnd(parsed.options);
  EXPECT_EQ(f.id, c.id);
  EXPECT_EQ(f.draws, c.draws);
  EXPECT_EQ(f.window, c.window);
  EXPECT_EQ(f.log, c.log);
  EXPECT_EQ(f.summary, c.summary);
  EXPECT_EQ(f.keeps, c.keeps);
}

// The name becomes part of the test's name, so it must be unique and hold no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(
    Table, FrontEndsTest,
    testing::Values(
        Case{"Headless", {"--headless"}, app::FrontEndId::Headless, false, false, app::LogTo::Output, true, false},
        Case{"HeadlessPicture",
             {"--headless", "--screenshot", "a.png"},
             app::FrontEndId::HeadlessPicture,
             true,
             false,
             app::LogTo::Output,
             true,
             false},
        Case{"Window", {}, app::FrontEndId::Window, true, true, app::LogTo::File, true, true},
        Case{"WindowScripted", {"--autoplay"}, app::FrontEndId::Window, true, true, app::LogTo::File, true, true},
        Case{"WindowPicture",
             {"--screenshot", "a.png"},
             app::FrontEndId::WindowPicture,
             true,
             true,
             app::LogTo::Errors,
             false,
             false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The table lists every front end once, in the order of their ids, each with a name.
TEST(FrontEndsTableTest, EveryFrontEndOnceInOrder) {
  const auto all = app::FrontEnds();
  ASSERT_EQ(all.size(), 4u);
  for (size_t i = 0; i < all.size(); ++i) {
    // With four rows, matching id to index proves ids 0 to 3 each appear once.
    EXPECT_EQ(static_cast<size_t>(all[i].id), i);
    EXPECT_FALSE(all[i].name.empty());
  }
}

}  // namespace
