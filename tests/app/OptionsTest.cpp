/*
 * Pins down what app::Parse accepts, what it stores and the words it refuses with. Several tests
 * run a table of argument lists through Parse, compare the error first and look at the option
 * fields only where no error is expected. Others hold app::OptionTable and app::HelpText against
 * the parser, so a new option has to agree in all three places. Messages are mostly compared in
 * full, so rewording one means changing its cases here. The tests keep nothing between them and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/Options.h"

namespace {

TEST(OptionsTest, KnownOptionsParse) {
  const auto r = app::Parse({"--headless", "--seed", "42", "--seconds", "3.5", "--scene", "juego"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 42u);
  // The number alone cannot tell a seed that was given from a default, so the flag is checked
  // apart.
  EXPECT_TRUE(r.options.seedSet);
  EXPECT_DOUBLE_EQ(r.options.seconds, 3.5);
  EXPECT_EQ(r.options.scene, "juego");
}

TEST(OptionsTest, DesktopSwitches) {
  const auto r = app::Parse({"--verbose", "--fullscreen"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.verbose);
  EXPECT_TRUE(r.options.fullscreen);
  EXPECT_FALSE(r.options.headless);
  // An empty command line is valid, and both switches start off.
  EXPECT_FALSE(app::Parse({}).options.verbose);
  EXPECT_FALSE(app::Parse({}).options.fullscreen);
}

TEST(OptionsTest, BadInputGetsAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // In the last case "-1" starts with a hyphen but is still taken as the value of --seconds: the
  // complaint is about its range, not about a missing value or an unknown option.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--seed"}, "option --seed needs a value"},
      {{"--seed", "x1"}, "option --seed needs a whole number from 0 to 18446744073709551615, not 'x1'"},
      {{"--frame-time", "0"}, "option --frame-time needs a number from 0.0000005 to 0.1, not '0'"},
      {{"--seconds", "-1"}, "option --seconds needs a number from 0 to 6000000, not '-1'"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::Parse(c.args).error, c.message);
}

// Numbers that would stop the clock, or overflow it, never start a run.
TEST(OptionsTest, NumbersThatAreNotFiniteOrPastTheirBoundAreRefused) {
  // The three parts are joined into the full message in the loop, so a case holds just what
  // varies.
  struct Case {
    const char* option;
    const char* value;
    const char* bounds;
  };
  // Comparisons with nan are false, so a check written as "below the least or above the most"
  // would let it through; it needs cases of its own. 0.0000000005 minutes is above 0 but comes to
  // 0.00000003 s, less than a microsecond, and gets the longer message, while a plain 0 gets the
  // short one.
  const Case cases[] = {
      {"--frame-time", "0.0000004", "from 0.0000005 to 0.1"},
      {"--frame-time", "nan", "from 0.0000005 to 0.1"},
      {"--frame-time", "inf", "from 0.0000005 to 0.1"},
      {"--frame-time", "1.5", "from 0.0000005 to 0.1"},
      // The engine steps at most 0.1 s a frame: a longer one would run as 0.1 s without a word.
      {"--frame-time", "0.1000001", "from 0.0000005 to 0.1"},
      {"--frame-time", "1", "from 0.0000005 to 0.1"},
      {"--minutes", "nan", "above 0 and at most 100000"},
      {"--minutes", "inf", "above 0 and at most 100000"},
      {"--minutes", "1e12", "above 0 and at most 100000"},
      {"--minutes", "0", "above 0 and at most 100000"},
      {"--minutes", "0.0000000005", "above 0 and at most 100000 (at least a microsecond of game time)"},
      {"--seconds", "nan", "from 0 to 6000000"},
      {"--seconds", "-inf", "from 0 to 6000000"},
      {"--seconds", "1e12", "from 0 to 6000000"},
      {"--at", "nan", "from 0 to 6000000"},
      {"--at", "1e12", "from 0 to 6000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::Parse({c.option, c.value}).error,
              std::string("option ") + c.option + " needs a number " + c.bounds + ", not '" + c.value + "'");
  }
  // Both ends of a range are themselves accepted. --headless is there because --seconds is refused
  // in the window.
  const auto edges = app::Parse({"--headless", "--frame-time", "0.0000005", "--seconds", "6000000"});
  ASSERT_EQ(edges.error, "");
  EXPECT_DOUBLE_EQ(edges.options.frameTime, app::kMinFrameTime);
  EXPECT_DOUBLE_EQ(edges.options.seconds, app::kMaxGameSeconds);
  // --autoplay is there because --minutes needs a script or the built-in player to bound.
  const auto longest = app::Parse({"--autoplay", "--frame-time", "0.1", "--minutes", "100000"});
  ASSERT_EQ(longest.error, "");
  EXPECT_DOUBLE_EQ(longest.options.frameTime, app::kMaxFrameTime);
  // The two limits are the same length of game time: 100000 minutes * 60 = 6000000 seconds.
  // Changing one constant without the other fails here.
  EXPECT_DOUBLE_EQ(longest.options.minutes * 60, app::kMaxGameSeconds);
}

TEST(OptionsTest, FrameRateAndRenderScale) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    double fps, renderScale;
    std::string error;
  };
  // The defaults lie outside what the options accept, so "not given" stays distinct: -1 is no
  // valid rate, whereas 0 is a choice, no limit; and a scale of 0 is below the smallest allowed,
  // 0.25.
  const Case cases[] = {
      {"defaults", {}, -1.0, 0.0, ""},
      {"both set", {"--fps", "30", "--render-scale", "0.5"}, 30.0, 0.5, ""},
      {"no limit", {"--fps", "0"}, 0.0, 0.0, ""},
      {"smallest and full scale", {"--render-scale", "0.25"}, -1.0, 0.25, ""},
      {"full scale", {"--render-scale", "1"}, -1.0, 1.0, ""},
      {"negative rate", {"--fps", "-5"}, 0, 0, "option --fps needs a number from 0 (no limit) to 1000, not '-5'"},
      {"rate not a number",
       {"--fps", "sixty"},
       0,
       0,
       "option --fps needs a number from 0 (no limit) to 1000, not 'sixty'"},
      {"scale too small",
       {"--render-scale", "0.1"},
       0,
       0,
       "option --render-scale needs a number from 0.25 to 1, not '0.1'"},
      {"scale above full",
       {"--render-scale", "2"},
       0,
       0,
       "option --render-scale needs a number from 0.25 to 1, not '2'"},
      {"scale not a number",
       {"--render-scale", "nan"},
       0,
       0,
       "option --render-scale needs a number from 0.25 to 1, not 'nan'"},
      {"scale missing", {"--render-scale"}, 0, 0, "option --render-scale needs a value"},
  };
  for (const Case& c : cases) {
    const auto r = app::Parse(c.args);
    EXPECT_EQ(r.error, c.error) << c.name;
    // The numbers in a refused case are fillers; the options are not compared after an error.
    if (!c.error.empty()) continue;
    EXPECT_DOUBLE_EQ(r.options.fps, c.fps) << c.name;
    EXPECT_DOUBLE_EQ(r.options.renderScale, c.renderScale) << c.name;
  }
}

// A picture's size, for the window's screenshot and the headless one alike, and what the screen
// shows every so many seconds.
TEST(OptionsTest, PictureSizeAndShownLines) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int width, height;
    double showEvery;
    std::string error;
  };
  // Ends inside the opening quote: a case adds its value and the closing quote, as in size +
  // "640x'".
  const std::string size = "option --size needs WIDTHxHEIGHT in pixels, each from 16 to 8192 (like 1280x720), not '";
  // The bounds are tested from both sides: 16 and 8192 pass, 15 and 8193 do not. The sides are
  // stricter than other numbers: "+640" is refused here though --seconds takes "+5". In "no
  // picture" the size itself is valid and what is missing is --screenshot. The default showEvery
  // of 0 is below the least value that can be given, so it can only mean that the option was left
  // out.
  const Case cases[] = {
      {"defaults", {"--headless", "--screenshot", "a.png"}, 1280, 720, 0.0, ""},
      {"a size", {"--headless", "--screenshot", "a.png", "--size", "640x360"}, 640, 360, 0.0, ""},
      {"the smallest and largest", {"--screenshot", "a.png", "--size", "16x8192"}, 16, 8192, 0.0, ""},
      {"too small", {"--screenshot", "a.png", "--size", "15x100"}, 0, 0, 0.0, size + "15x100'"},
      {"too large", {"--screenshot", "a.png", "--size", "8193x100"}, 0, 0, 0.0, size + "8193x100'"},
      {"one side", {"--screenshot", "a.png", "--size", "640"}, 0, 0, 0.0, size + "640'"},
      {"no height", {"--screenshot", "a.png", "--size", "640x"}, 0, 0, 0.0, size + "640x'"},
      {"no width", {"--screenshot", "a.png", "--size", "x360"}, 0, 0, 0.0, size + "x360'"},
      {"signs", {"--screenshot", "a.png", "--size", "+640x360"}, 0, 0, 0.0, size + "+640x360'"},
      {"blank", {"--screenshot", "a.png", "--size", "640 x 360"}, 0, 0, 0.0, size + "640 x 360'"},
      {"a fraction", {"--screenshot", "a.png", "--size", "640.5x360"}, 0, 0, 0.0, size + "640.5x360'"},
      {"no picture",
       {"--headless", "--size", "640x360"},
       0,
       0,
       0.0,
       "option --size is the size of a screenshot; it goes with --screenshot FILE"},
      {"shown lines", {"--headless", "--show-every", "2.5"}, 1280, 720, 2.5, ""},
      {"shown lines in a replay", {"--replay", "r.txt", "--show-every", "1"}, 1280, 720, 1.0, ""},
      {"shown never",
       {"--show-every", "0"},
       0,
       0,
       0.0,
       "option --show-every needs a number of seconds from 0.0000005 to 6000000, not '0'"},
      {"shown nan",
       {"--show-every", "nan"},
       0,
       0,
       0.0,
       "option --show-every needs a number of seconds from 0.0000005 to 6000000, not 'nan'"},
  };
  for (const Case& c : cases) {
    const auto r = app::Parse(c.args);
    EXPECT_EQ(r.error, c.error) << c.name;
    if (!c.error.empty()) continue;
    EXPECT_EQ(r.options.width, c.width) << c.name;
    EXPECT_EQ(r.options.height, c.height) << c.name;
    EXPECT_DOUBLE_EQ(r.options.showEvery, c.showEvery) << c.name;
  }
}

// Neither --script nor --autoplay implies --headless; it has to be asked for.
TEST(OptionsTest, ScriptsAndTheBuiltInPlayerPlayInTheWindowUnlessHeadless) {
  const auto script = app::Parse({"--script", "run.txt", "--record", "run.rec", "--log-times"});
  ASSERT_EQ(script.error, "");
  EXPECT_FALSE(script.options.headless);
  EXPECT_EQ(script.options.record, "run.rec");
  EXPECT_TRUE(script.options.logTimes);
  EXPECT_FALSE(app::Parse({"--autoplay"}).options.headless) << "the built-in player can be watched";
  EXPECT_TRUE(app::Parse({"--autoplay", "--headless"}).options.headless);
  // These go with a replay because they change how it is watched or logged, not what is played.
  const auto replay = app::Parse({"--replay", "run.rec", "--headless", "--log-times", "--screenshot", "a.png"});
  ASSERT_EQ(replay.error, "");
  EXPECT_EQ(replay.options.replay, "run.rec");
}

// A replay starts as its recording says and plays what it holds: nothing may say otherwise.
TEST(OptionsTest, AReplayTakesNoOptionThatWouldChangeTheGame) {
  // The option's name comes first in each list, because the message has to name it as other[0].
  const std::vector<std::vector<std::string>> others = {
      {"--seed", "3"},    {"--scene", "juego"},      {"--test-ads"},          {"--settings", "s.txt"},
      {"--autoplay"},     {"--script", "run.txt"},   {"--frame-time", "0.1"}, {"--minutes", "2"},
      {"--seconds", "5"}, {"--record", "again.txt"},
  };
  for (const auto& other : others) {
    std::vector<std::string> args = other;
    // Some of these are refused for another reason without --replay, such as --minutes with no
    // script or --seconds in the window. The replay's message has to win over those, or the player
    // would be told to add an option that a replay refuses as well.
    args.insert(args.begin(), {"--replay", "run.rec"});
    EXPECT_EQ(app::Parse(args).error, "option --replay plays the recording as it was made; leave out " + other[0]);
  }
}

// The table is the one list of options: every row is an option Parse takes, with a value exactly
// when the row names one, and a name the table lacks is refused.
TEST(OptionsTest, EveryRowOfTheTableParsesAsItIsDescribed) {
  // Holds views and not copies, so the names must outlive the loop for the count after it.
  std::set<std::string_view> names;
  for (const app::OptionDoc& doc : app::OptionTable()) {
    const std::string name(doc.name);
    EXPECT_TRUE(names.insert(doc.name).second) << name << " has two rows";
    EXPECT_EQ(name.rfind("--", 0), 0u) << name;
    EXPECT_FALSE(doc.text.empty()) << name;
    // With nothing after it, an option that takes a value has to complain about the missing value.
    // That one call shows both that Parse knows the name and that it expects what the row says.
    const auto alone = app::Parse({name});
    if (doc.value.empty()) {
      // A flag is taken, though it may be refused beside no other (--force without --record).
      EXPECT_EQ(alone.error.find("needs a value"), std::string::npos) << name;
      EXPECT_EQ(alone.error.find("unknown option"), std::string::npos) << name;
    } else {
      EXPECT_EQ(alone.error, "option " + name + " needs a value") << name;
    }
  }
  EXPECT_TRUE(names.count("--version"));
  EXPECT_TRUE(app::Parse({"--version"}).options.version);
  // The short form is accepted although the rows checked above all start with two hyphens.
  EXPECT_TRUE(app::Parse({"-h"}).options.help);
  // A name must match whole: one letter more than a known option is an unknown one.
  EXPECT_EQ(app::Parse({"--versions"}).error, "unknown option '--versions'");
}

// --help prints every row, its value word and its whole text, in lines a terminal holds.
TEST(OptionsTest, HelpPrintsEveryRowWithinEightyColumns) {
  const std::string help = app::HelpText();
  std::istringstream lines(help);
  // The help's words joined by single spaces, which undoes line breaks and indents. A row's text
  // can then be searched for in one piece wherever the help wrapped it.
  std::string squeezed;
  for (std::string line; std::getline(lines, line);) {
    // One column short of eighty.
    EXPECT_LE(line.size(), 79u) << line;
    std::istringstream words(line);
    for (std::string word; words >> word;) squeezed += word + " ";
  }
  EXPECT_NE(squeezed.find(std::string(app::kSummary) + " "), std::string::npos);
  size_t last = 0;
  for (const app::OptionDoc& doc : app::OptionTable()) {
    std::string entry(doc.name);
    if (!doc.value.empty()) entry += " " + std::string(doc.value);
    // The closing space makes the match end at a word's end, so a text that merely begins like the
    // row's does not count.
    entry += " " + std::string(doc.text) + " ";
    // Searches from the start and not from the last match: a row printed too early is then found
    // and reported as out of order, instead of as lacking.
    const size_t at = squeezed.find(entry);
    ASSERT_NE(at, std::string::npos) << "--help lacks: " << entry;
    EXPECT_GT(at, last) << doc.name << " out of the table's order";
    last = at;
  }
}

// An empty value would mean the default without a word: a replay of "" would play a fresh game
// on the player's own settings.
TEST(OptionsTest, AnEmptyValueIsNoValue) {
  // Covers both ways a value can be absent: an empty argument and the end of the command line.
  // They must give the same message, and it comes before any rule about which options go together:
  // --minutes beside --headless alone would otherwise be refused for want of a script.
  for (const char* option : {"--replay", "--settings", "--record", "--script", "--screenshot", "--scene", "--seed",
                             "--seconds", "--minutes", "--frame-time", "--at", "--fps", "--render-scale"}) {
    EXPECT_EQ(app::Parse({option, ""}).error, std::string("option ") + option + " needs a value") << option;
    EXPECT_EQ(app::Parse({"--headless", option}).error, std::string("option ") + option + " needs a value") << option;
  }
}

// Every number on the command line reads by the one grammar scripts and recordings use: decimal,
// no hexadecimal, no blanks.
TEST(OptionsTest, NumbersAreDecimalWithoutBlanks) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The C library's number functions would take several of these: strtod reads "0x10" as 16 and
  // skips leading blanks, and strtoull turns "-1" into 18446744073709551615. The accepted cases
  // mark the other side: a plus sign is allowed, even before the largest seed, and so is an
  // exponent, 2.5e1 being 25. --headless goes with --seconds so that the number is the one thing
  // that can be refused.
  const Case cases[] = {
      {{"--headless", "--seconds", "0x10"}, "option --seconds needs a number from 0 to 6000000, not '0x10'"},
      {{"--headless", "--seconds", "0x1p-3"}, "option --seconds needs a number from 0 to 6000000, not '0x1p-3'"},
      {{"--headless", "--seconds", " 5"}, "option --seconds needs a number from 0 to 6000000, not ' 5'"},
      {{"--headless", "--seconds", "5 "}, "option --seconds needs a number from 0 to 6000000, not '5 '"},
      {{"--seed", "0x10"}, "option --seed needs a whole number from 0 to 18446744073709551615, not '0x10'"},
      {{"--seed", " 7"}, "option --seed needs a whole number from 0 to 18446744073709551615, not ' 7'"},
      {{"--seed", "-1"}, "option --seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
      {{"--headless", "--seconds", "+5"}, ""},
      {{"--headless", "--seconds", "2.5e1"}, ""},
      {{"--seed", "+18446744073709551615"}, ""},
  };
  // The last argument is the number itself, which labels a failure.
  for (const Case& c : cases) EXPECT_EQ(app::Parse(c.args).error, c.error) << c.args.back();
  EXPECT_DOUBLE_EQ(app::Parse({"--headless", "--seconds", "2.5e1"}).options.seconds, 25);
}

// What would change nothing is refused, so that nobody believes it did.
TEST(OptionsTest, AnOptionTheRunWouldIgnoreIsRefused) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string error;  // its start; empty: accepted
  };
  // Refusals are set beside accepted lists that differ by little, so a rule made too wide fails as
  // surely as one that is missing: --seconds is refused with a script but taken when idling
  // headless, and --force is refused alone but taken with --record.
  const Case cases[] = {
      {"seconds with the built-in player", {"--autoplay", "--seconds", "5"}, "option --seconds is how long"},
      {"seconds with a script", {"--headless", "--script", "s.txt", "--seconds", "5"}, "option --seconds is how long"},
      {"seconds in the window", {"--seconds", "5"}, "option --seconds is how long"},
      {"seconds idling headless", {"--headless", "--seconds", "5"}, ""},
      {"minutes idling", {"--headless", "--minutes", "2"}, "option --minutes bounds the game time of --script"},
      {"minutes in the window", {"--minutes", "2"}, "option --minutes bounds the game time of --script"},
      {"minutes of a script", {"--script", "s.txt", "--minutes", "2"}, ""},
      {"minutes of the built-in player", {"--autoplay", "--minutes", "2"}, ""},
      {"seed twice", {"--seed", "1", "--seed", "2"}, "option --seed is given twice; give it once"},
      {"settings twice", {"--settings", "a.txt", "--settings", "b.txt"}, "option --settings is given twice"},
      {"a moment without a picture", {"--headless", "--at", "3"}, "option --at is the game time of --screenshot"},
      {"a moment of a picture", {"--screenshot", "a.png", "--at", "3"}, ""},
      {"force without a recording", {"--autoplay", "--force"}, "option --force lets --record FILE write over"},
      {"force with a recording", {"--autoplay", "--record", "r.txt", "--force"}, ""},
      // Used, not ignored: the built-in player takes over where the script ends.
      {"a script, then the built-in player", {"--script", "s.txt", "--autoplay"}, ""},
  };
  for (const Case& c : cases) {
    const auto r = app::Parse(c.args);
    // Acceptance needs its own branch: every text starts with an empty one, so the check below
    // would pass whatever the error said.
    if (c.error.empty()) {
      EXPECT_EQ(r.error, "") << c.name;
    } else {
      // rfind with position 0 can match only at the very start, so this asks whether the message
      // begins with the expected words.
      EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.name << ": " << r.error;
    }
  }
  EXPECT_TRUE(app::Parse({"--autoplay", "--record", "r.txt", "--force"}).options.force);
  EXPECT_FALSE(app::Parse({"--autoplay", "--record", "r.txt"}).options.force);
}

// Outside text quoted in a message is cut short and its control bytes escaped: an argument never
// writes to the terminal.
TEST(OptionsTest, WhatAMessageQuotesIsShortAndPrintable) {
  // The value is an escape byte, three plain characters and a thousand nines, 1004 bytes in all.
  // Printed raw, its first four bytes would clear many terminals.
  const std::string error = app::Parse({"--seed", "\x1b[2J" + std::string(1000, '9')}).error;
  EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
  // The escape byte must appear as the four visible characters \x1b, with the printable ones after
  // it unchanged.
  EXPECT_NE(error.find("\\x1b[2J"), std::string::npos) << error;
  // The bound covers the whole message, so the thousand nines cannot have been quoted in full.
  EXPECT_LT(error.size(), 200u) << error;
  // An unknown option's name is outside text too: the single bell byte comes out as the four
  // characters \x07.
  EXPECT_EQ(app::Parse({"--\a"}).error, "unknown option '--\\x07'");
}

}  // namespace
