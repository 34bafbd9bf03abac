#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(OptionsTest, KnownOptionsParse) {
  const auto r = app::Parse({"--headless", "--seed", "42", "--seconds", "3.5", "--scene", "juego"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_TRUE(r.options.seedSet);
  EXPECT_DOUBLE_EQ(r.options.seconds, 3.5);
  EXPECT_EQ(r.options.scene, "juego");
}

TEST(OptionsTest, BadInputGetsAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--seed"}, "option --seed needs a value"},
      {{"--seed", "x1"}, "option --seed needs a whole number, not 'x1'"},
      {{"--frame-time", "0"}, "option --frame-time needs a number above 0 and at most 1, not '0'"},
      {{"--seconds", "-1"}, "option --seconds needs a number of 0 or more, not '-1'"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::Parse(c.args).error, c.message);
}

}  // namespace
