#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Manual.h"
#include "app/Options.h"

namespace {

struct RoffCase {
  const char* name;
  const char* text;
  const char* roff;
};

class RoffTextTest : public ::testing::TestWithParam<RoffCase> {};

TEST_P(RoffTextTest, ReadsAsTypedAndIsNeverARequest) {
  EXPECT_EQ(app::RoffText(GetParam().text), GetParam().roff);
}

INSTANTIATE_TEST_SUITE_P(Texts, RoffTextTest,
                         ::testing::Values(RoffCase{"Plain", "start in the scene NAME", "start in the scene NAME"},
                                           RoffCase{"OptionHyphens", "with --headless", "with \\-\\-headless"},
                                           RoffCase{"Backslash", "C:\\games", "C:\\egames"},
                                           RoffCase{"LeadingDot", ".config/artillero", "\\&.config/artillero"},
                                           RoffCase{"LeadingQuote", "'quoted'", "\\&'quoted'"},
                                           RoffCase{"DotAfterALineBreak", "one\n.two", "one\n\\&.two"},
                                           RoffCase{"DotInsideALine", "settings.txt", "settings.txt"}),
                         [](const ::testing::TestParamInfo<RoffCase>& info) { return std::string(info.param.name); });

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The page names its version and date, and lists the table's options in its order, each as a
// tagged paragraph of its name, its value word and its text.
TEST(ManualTest, ListsEveryOptionOfTheTableInOrder) {
  const std::string page = app::ManualPage({"9.8.7", "2030-04-05", "/opt/share/doc/artillero"});
  const std::vector<std::string> lines = Lines(page);
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[1], ".TH ARTILLERO 6 \"2030-04-05\" \"artillero 9.8.7\" \"Games\"");
  size_t at = 0;
  for (const app::OptionDoc& doc : app::OptionTable()) {
    const std::string tag = doc.value.empty()
                                ? ".B " + app::RoffText(doc.name)
                                : ".BI " + app::RoffText(doc.name) + " \" " + app::RoffText(doc.value) + "\"";
    const std::string entry = ".TP\n" + tag + "\n" + app::RoffText(doc.text) + "\n";
    const size_t found = page.find(entry, at);
    ASSERT_NE(found, std::string::npos) << "the page lacks, after the options before it: " << entry;
    at = found + entry.size();
  }
  EXPECT_NE(page.find("/opt/share/doc/artillero/SCRIPTS.md"), std::string::npos);
}

// Every line that starts with a dot is one of the few requests the page uses: no text of the
// table or the page is ever taken for one.
TEST(ManualTest, OnlyItsOwnRequestsStartALine) {
  const std::set<std::string> requests = {".\\\"", ".TH", ".SH", ".TP", ".PP", ".B", ".BI", ".I", ".nh", ".ad"};
  for (const std::string& line : Lines(app::ManualPage({"1.0.0", "2030-01-01", "/usr/share/doc/artillero"}))) {
    if (line.empty() || (line[0] != '.' && line[0] != '\'')) continue;
    EXPECT_TRUE(requests.count(line.substr(0, line.find(' ')))) << line;
  }
}

}  // namespace
