// The text of recordings: whatever a line of the game holds, quoted as the recorder writes it, reads
// back as the same text; words, quoted texts and comments split as the reader takes them; and a
// message quotes a long text short, cut at a character.
#include "engine/RecordingFormat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using eng::recording::Token;

struct Quoted {
  const char* name;
  std::string text;
};

std::ostream& operator<<(std::ostream& os, const Quoted& q) {
  return os << q.name;
}

std::string EveryByte() {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  return all;
}

class QuoteTextTest : public ::testing::TestWithParam<Quoted> {};

TEST_P(QuoteTextTest, ReadsBackAsTheSameTextOnALineOfItsOwn) {
  const std::string quoted = eng::QuoteText(GetParam().text);
  EXPECT_EQ(quoted.find_first_of("\n\r"), std::string::npos) << "a quoted text stays on its line";
  std::vector<Token> words;
  std::string why;
  ASSERT_TRUE(eng::recording::Tokens("log " + quoted + "  # a comment", words, why)) << why;
  ASSERT_EQ(words.size(), 2u);
  EXPECT_FALSE(words[0].quoted);
  EXPECT_TRUE(words[1].quoted);
  EXPECT_EQ(words[1].text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, QuoteTextTest,
                         ::testing::Values(Quoted{"Empty", ""}, Quoted{"Plain", "Continua7"},
                                           Quoted{"QuotesAndBackslashes", "say \"\\n\" \\ \""},
                                           Quoted{"HashAndBlanks", " # not a comment\t "},
                                           Quoted{"LineEnds", "one\ntwo\r\nthree"}, Quoted{"Utf8", "año, ñandú"},
                                           Quoted{"EscapeSequence", "\x1b[2J\x7f"}, Quoted{"EveryByte", EveryByte()}),
                         [](const ::testing::TestParamInfo<Quoted>& info) { return std::string(info.param.name); });

TEST(RecordingTokensTest, SplitsWordsAndQuotedTextsUpToAComment) {
  std::vector<Token> words;
  std::string why;
  ASSERT_TRUE(eng::recording::Tokens("\tnote  ads-config \"a b\" \"\"# \"not read", words, why)) << why;
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[0].text, "note");
  EXPECT_EQ(words[1].text, "ads-config");
  EXPECT_FALSE(words[1].quoted);
  EXPECT_EQ(words[2].text, "a b");
  EXPECT_TRUE(words[3].quoted);
  EXPECT_EQ(words[3].text, "");
  ASSERT_TRUE(eng::recording::Tokens("   # only a comment", words, why));
  EXPECT_TRUE(words.empty());
}

TEST(QuoteForMessageTest, QuotesALongTextShortAtACharacter) {
  EXPECT_EQ(eng::QuoteForMessage(std::string(eng::kQuotedAtMost, 'x')),
            "\"" + std::string(eng::kQuotedAtMost, 'x') + "\"");
  // Two bytes a letter after one of one byte: the bound falls inside a letter, which is left out.
  std::string letters = "x";
  for (int i = 0; i < 60; ++i) letters += "\xC3\xB1";
  EXPECT_EQ(eng::QuoteForMessage(letters), "\"" + letters.substr(0, eng::kQuotedAtMost - 1) + "\"...");
  EXPECT_EQ(eng::QuoteForMessage("\x1b" + std::string(100, 'x')).substr(0, 7), "\"\\x1bxx");
}

}  // namespace
