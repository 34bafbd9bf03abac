// What the screen shows of the cockpit's instruments, read from what is drawn: the digit each
// drum faces by its turn, the marks on the radar with their places, the cracks in the glass and
// the read-out texts; never the counters' numbers behind them. Scripts (`show`), `--show-every`
// and the browser's `?show-every=` write it as one line (docs/SCRIPTS.md).
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace eng {
class Object;
class World;
}  // namespace eng

namespace scenes {

struct Shown {
  // A counter on the dashboard whose drums are drawn: its name, and left to right each drum's
  // drawn object and the digit it faces.
  struct Counter {
    std::string name;  // "SCORE", "TIME", "SHIPS", "AIRCRAFT", "AMMO"
    std::string digits;
    std::vector<const eng::Object*> drums;
  };
  // A mark drawn on the radar: its place from the centre, 1 at the rim (x right, y ahead), what it
  // marks ("ship", "sub", "torpedo"; "vessel" for one whose vessel is gone) and the text drawn
  // beside it (a torpedo's distance to the ship ahead).
  struct Mark {
    glm::vec2 place{0.0f};
    std::string kind;
    std::string text;
  };
  std::vector<Counter> counters;
  bool radar = false;  // the radar screen is drawn
  std::vector<Mark> marks;
  int cracks = -1;  // cracks drawn on the glass; -1: the glass is not drawn
  // Texts drawn on the in-game panel and over the view: "AIMED" (the aimed ship), "TORPEDO" (its
  // distance), "COUNTDOWN".
  std::vector<std::pair<std::string, std::string>> readouts;
};

// The digit a drum shows toward the viewer, by its turn about the counter's x axis (digit d faces
// the viewer at 36 x d degrees), from the drum's rotation relative to the counter's.
int DigitFaced(const eng::Object& drum, const eng::Object& counter);

Shown ReadShown(const eng::World& world);

// "shown: SCORE 000120 TIME 0034 SHIPS 01 AIRCRAFT 00 AMMO 57 RADAR 2 (0.41,0.12 ship)
// (-0.30,0.50 sub) CRACKS 1 AIMED "..." TORPEDO "000"", with only what is drawn; "shown: nothing"
// when no instrument is (the title scene, the start screen).
// The line of a front end's engine, and when it is due, are the door's: game::ShownLine, game::ShowEvery.
std::string ShownLine(const Shown& shown);

}  // namespace scenes
