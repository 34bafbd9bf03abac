/*
 * Checks where settings are kept, by setting environment variables and comparing the chosen path
 * and the note that goes with it. The fixture remembers each variable's first value and restores
 * it when the test ends, so cases can change the same variable many times.
 */
#include "app/SettingsPlace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

// Sets the variables a case names for the test, and puts the old ones back after it.
class SettingsPlaceTest : public ::testing::Test {
 protected:
  void Set(const char* name, const char* value) {
    // Only the first call for a name saves its value; saving again would keep a value set by an
    // earlier case.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Runs after a failed or early-ended test too. A variable that did not exist before is removed,
  // not left behind with a blank value.
  ~SettingsPlaceTest() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(SettingsPlaceTest, TheOptionThenTheVariablesThenTheHomeFolder) {
  struct Case {
    const char* name;
    const char* option;
    const char* artillero;
    const char* xdg;
    const char* home;
    const char* path;
  };
  // The order is option, program's variable, configuration folder, home folder. The relative
  // folder "x" is passed over, so that case ends at /h/.config.
  const Case cases[] = {
      {"the option wins", "mine.txt", "/a/s.txt", "/x", "/h", "mine.txt"},
      {"the program's variable", "", "/a/s.txt", "/x", "/h", "/a/s.txt"},
      {"the configuration folder", "", nullptr, "/x", "/h", "/x/artillero/settings.txt"},
      {"a relative configuration folder is not one", "", "", "x", "/h", "/h/.config/artillero/settings.txt"},
      {"the home folder", "", nullptr, nullptr, "/h", "/h/.config/artillero/settings.txt"},
  };
  for (const Case& c : cases) {
    // Every case sets all three variables, so nothing from the user's environment or the case
    // before leaks in.
    Set("ARTILLERO_SETTINGS", c.artillero);
    Set("XDG_CONFIG_HOME", c.xdg);
    Set("HOME", c.home);
    const app::SettingsPlace place = app::ChooseSettingsPlace(c.option);
    EXPECT_EQ(place.path, c.path) << c.name;
    EXPECT_EQ(place.note, "") << c.name;
  }
}

// Without HOME the settings once went silently into the folder the game was started from.
TEST_F(SettingsPlaceTest, WithoutHomeTheRecordedHomeFolderIsUsedAndTheLogSaysWhere) {
  Set("ARTILLERO_SETTINGS", nullptr);
  Set("XDG_CONFIG_HOME", nullptr);
  Set("HOME", nullptr);
  const app::SettingsPlace place = app::ChooseSettingsPlace("");
  if (place.path.empty()) {
    // A user with no home folder of its own: nothing is written anywhere.
    EXPECT_EQ(place.note,
              "HOME is not set and the user has no home folder; settings and progress are kept for this run only "
              "(--settings FILE keeps them)");
    return;
  }
  const std::filesystem::path path(place.path);
  EXPECT_TRUE(path.is_absolute()) << place.path;
  // Three steps up from HOME/.config/artillero/settings.txt is the home folder itself, the only
  // part that must already exist.
  EXPECT_TRUE(std::filesystem::is_directory(path.parent_path().parent_path().parent_path())) << place.path;
  EXPECT_EQ(path.filename(), "settings.txt");
  EXPECT_EQ(place.note, "HOME is not set; settings and progress are kept in " + place.path);
}

}  // namespace
