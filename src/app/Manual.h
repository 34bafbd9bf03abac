// Manual: the manual page artillero(6), written in roff from the table of options that --help
// prints, so that the two never disagree.
#pragma once

#include <string>
#include <string_view>

namespace app {

// What the page says that the build knows: the version, the release's date (YYYY-MM-DD) and the
// folder the game's documentation is installed in.
struct ManualFacts {
  std::string version;
  std::string date;
  std::string docDir;
};

std::string ManualPage(const ManualFacts& facts);

// Text made safe for roff: backslashes and hyphens escaped (so options read as typed), and a
// line's leading dot or quote kept from being read as a request.
std::string RoffText(std::string_view text);

}  // namespace app
