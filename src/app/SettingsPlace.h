// Where the desktop and headless front ends keep settings and progress:
//   --settings FILE, else $ARTILLERO_SETTINGS, else $XDG_CONFIG_HOME/artillero/settings.txt (an
//   absolute XDG_CONFIG_HOME only), else ~/.config/artillero/settings.txt, with ~ from $HOME or,
//   when HOME is not set, the home folder the system records for the user (one log line says
//   where). Without any home folder the settings are kept in memory for the run, and the log says
//   so. The command line refuses a place that is not a regular file (eng::FileStorage::Refusal)
//   with exit code 2, touching nothing.
#pragma once

#include <string>

namespace app {

struct SettingsPlace {
  std::string path;  // empty: in memory only
  std::string note;  // non-empty: a line for the log, when the place is not the usual one
};

SettingsPlace ChooseSettingsPlace(const std::string& option);

// The home folder the user database records, for a run without HOME (a service, a bare
// container): only a real folder of its own, not "/"; empty when there is none.
std::string RecordedHome();
// A base folder by the XDG rules: $VARIABLE when it is an absolute path (a relative one is not
// valid and is ignored), else `underHome` in $HOME, else in the recorded home; empty: none.
std::string BaseFolder(const char* variable, const char* underHome);

}  // namespace app
