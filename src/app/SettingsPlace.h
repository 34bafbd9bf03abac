// Where the desktop and headless front ends keep settings and progress:
//   --settings FILE, else $ARTILLERO_SETTINGS, else $XDG_CONFIG_HOME/artillero/settings.txt,
//   else ~/.config/artillero/settings.txt, with ~ from $HOME or, when HOME is not set, the home
//   folder the system records for the user. Without any home folder the settings are kept in
//   memory for the run, and the log says so.
#pragma once

#include <string>

namespace app {

struct SettingsPlace {
  std::string path;  // empty: in memory only
  std::string note;  // non-empty: a line for the log, when the place is not the usual one
};

SettingsPlace ChooseSettingsPlace(const std::string& option);

}  // namespace app
