// The day by the local calendar, for a front end to hand the game (the date a game of the table
// of best games ended), and the moment stamped on what the storages keep aside. The game decides nothing by it and
// never reads the wall clock itself.
#pragma once

#include <string>

namespace eng {

// Today as YYYYMMDD (20260714); 0 when the system cannot say.
int LocalDay();

// Now in UTC as 20260714T093005Z: the name a kept-aside copy of the settings takes.
std::string UtcStamp();

}  // namespace eng
