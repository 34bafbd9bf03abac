// The day by the local calendar, for a front end to hand the game (the date a game of the table
// of best games ended). The game decides nothing by it and never reads the wall clock itself.
#pragma once

namespace eng {

// Today as YYYYMMDD (20260714); 0 when the system cannot say.
int LocalDay();

}  // namespace eng
