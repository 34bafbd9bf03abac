// A log line as a front end prints it with times: after the game time and the frame it was written
// in, "[12.350 741] Continua7". Every driver that stamps the game's lines (the program's
// --log-times, the page's ?log-times) writes them through this one function, so their logs
// compare line for line.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class Engine;

// The game time since the start with three decimals, the frames stepped so far, then the line.
std::string TimedLine(const Engine& engine, std::string_view line);

}  // namespace eng
