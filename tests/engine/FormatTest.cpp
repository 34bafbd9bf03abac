// The one grammar of numbers the program is given (command line, scripts, recordings), and what a
// message may quote of outside text.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>

#include "engine/Format.h"

namespace {

// The text is a std::string and not a C string, so that a row can hold a NUL byte. The name
// becomes part of the test's name, where googletest takes letters and digits and wants no
// duplicates.
struct NumberCase {
  const char* name;
  std::string text;
  bool number;   // a number of the grammar, inside a double
  double value;  // when it is
};

class NumberGrammarTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberGrammarTest, OneGrammarForEveryNumberGiven) {
  const NumberCase& c = GetParam();
  // No row of the table has this value, so a number left untouched can be told from one that was
  // written.
  double d = -12345;
  float f = -12345;
  EXPECT_EQ(eng::ReadNumber(c.text, d), c.number);
  // Same grammar, smaller range: 1e300 is read into a double but refused for a float, being past
  // FLT_MAX.
  EXPECT_EQ(eng::ReadNumber(c.text, f), c.number && std::abs(c.value) <= FLT_MAX);
  if (c.number) {
    // Compared without tolerance, so the reader has to round 1.5e-7 to the same double as the
    // compiler does.
    EXPECT_EQ(d, c.value);
  } else {
    EXPECT_EQ(d, -12345) << "a refused text leaves the number as it was";
  }
}

// The last row gives its length, 2, because a std::string made from the bare literal would end at
// the NUL and test a plain 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberGrammarTest,
    ::testing::Values(NumberCase{"Whole", "5", true, 5}, NumberCase{"Negative", "-2", true, -2},
                      NumberCase{"PlusSign", "+5", true, 5}, NumberCase{"Fraction", "0.25", true, 0.25},
                      NumberCase{"FractionOnly", ".5", true, 0.5}, NumberCase{"PointAtTheEnd", "3.", true, 3},
                      // The game writes 100000 pixels as 1e+05 in its recordings.
                      NumberCase{"Exponent", "1e+05", true, 100000},
                      NumberCase{"SmallExponent", "1.5e-7", true, 1.5e-7},
                      NumberCase{"BeyondAFloat", "1e300", true, 1e300}, NumberCase{"Empty", "", false, 0},
                      NumberCase{"SignAlone", "-", false, 0}, NumberCase{"PointAlone", ".", false, 0},
                      NumberCase{"Hexadecimal", "0x10", false, 0}, NumberCase{"HexadecimalFloat", "0x1p-3", false, 0},
                      NumberCase{"BlankBefore", " 5", false, 0}, NumberCase{"BlankAfter", "5 ", false, 0},
                      NumberCase{"TabAfter", "5\t", false, 0}, NumberCase{"Infinity", "inf", false, 0},
                      NumberCase{"NotANumber", "nan", false, 0}, NumberCase{"PastADouble", "1e999", false, 0},
                      NumberCase{"TwoSigns", "--5", false, 0}, NumberCase{"ExponentAlone", "e5", false, 0},
                      NumberCase{"ExponentWithoutDigits", "1e", false, 0}, NumberCase{"Comma", "0,5", false, 0},
                      NumberCase{"Trailing", "5x", false, 0}, NumberCase{"NulInside", std::string("5\0", 2), false, 0}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

TEST(NumberGrammarTest, WholeNumbersTakeDigitsAndASignOnly) {
  int64_t w = 0;
  // The lowest value has a magnitude one above INT64_MAX, so a reader that collects the digits
  // first and negates them afterwards would overflow here.
  EXPECT_TRUE(eng::ReadNumber("-9223372036854775808", w));
  EXPECT_EQ(w, INT64_MIN);
  EXPECT_TRUE(eng::ReadNumber("+42", w));
  EXPECT_EQ(w, 42);
  // The first text is INT64_MAX plus one. 1.0 and 1e3 are whole in value, yet refused for their
  // form.
  for (const char* refused : {"9223372036854775808", "1.0", "1e3", "0x10", " 1", "1 ", ""}) {
    EXPECT_FALSE(eng::ReadNumber(refused, w)) << refused;
  }
  uint64_t u = 0;
  EXPECT_TRUE(eng::ReadNumber("18446744073709551615", u));
  EXPECT_EQ(u, UINT64_MAX);
  // Even -0 is refused, though zero would fit: an unsigned number takes no minus sign.
  for (const char* refused : {"18446744073709551616", "-1", "-0", "0x10", "1.5", " 7"}) {
    EXPECT_FALSE(eng::ReadNumber(refused, u)) << refused;
  }
}

TEST(NumberGrammarTest, WhatTheGameWritesReadsBackExactly) {
  for (float v : {0.1f, 1.0f / 3.0f, 640.5f, 100000.0f, 1e-7f, -15.999f, 0.0001f}) {
    float back = 0;
    // Asserted, since comparing the number makes no sense once the text is refused.
    ASSERT_TRUE(eng::ReadNumber(eng::FormatShortestFloat(v), back)) << eng::FormatShortestFloat(v);
    EXPECT_EQ(back, v) << eng::FormatShortestFloat(v);
  }
}

TEST(ShownTest, ControlBytesAreEscapedAndLongTextsCut) {
  EXPECT_EQ(eng::Shown("wait"), "wait");
  // The bell, byte 7, comes out padded to two hex digits, and the printable [2J stays as it is.
  EXPECT_EQ(eng::Shown("\x1b[2J\a"), "\\x1b[2J\\x07");
  EXPECT_EQ(eng::Shown("caf\xC3\xA9"), "caf\xC3\xA9") << "a character of UTF-8 stays";
  // The literal is split because a hex escape takes all the hex digits that follow: joined, 3 and
  // 1 would belong to the escape.
  EXPECT_EQ(eng::Shown("\x9b"
                       "31m"),
            "\\x9b31m")
      << "a stray byte, a terminal's one-byte escape";
  const std::string long_(50'000'000, 'x');
  // The three dots come on top of the bound and are not counted in it.
  EXPECT_EQ(eng::Shown(long_), std::string(eng::kQuotedAtMost, 'x') + "...");
  // Cut at a character, never inside one.
  const std::string accents = std::string(79, 'a') + "\xC3\xA9" + "zzz";
  // The accented letter takes bytes 80 and 81. Keeping the first alone would leave broken UTF-8,
  // so the whole letter goes and 79 bytes remain.
  EXPECT_EQ(eng::Shown(accents), std::string(79, 'a') + "...");
}

}  // namespace
