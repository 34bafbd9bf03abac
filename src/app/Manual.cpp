/*
 * Builds the manual page as one string of roff source, from top to bottom, and leaves writing it
 * to the caller. Fixed paragraphs are already roff and are appended as they stand, while plain
 * text, such as the option table's, goes through RoffText first. Passing a fixed paragraph through
 * RoffText would print its requests as words. Each piece ends with a newline, so that the next
 * piece's request starts a line, the only place roff recognises it.
 */
#include "app/Manual.h"

#include "app/AdsConfigFile.h"
#include "app/Options.h"

namespace app {

namespace {

// The page's own paragraphs, as roff source; every option comes from the table.
constexpr const char* kDescription =
    "Artillero puts you at a gun station behind a cockpit window, looking out over a scrolling "
    "sea. Ships, submarines and aircraft cross the view: aim with the joystick knob, fire the "
    "machine gun, launch torpedoes, and tap falling bombs and torpedoes out of the way for more "
    "time or ammunition. Each level gives a number of ships and aircraft to destroy and a time "
    "allowance on drum-digit counters; the seconds left carry over to the next level.\n"
    ".PP\n"
    "Without options the game opens in a window. Starting a game takes two presses of the lamp "
    "button: the first asks for an advertisement, the second starts. With\n"
    ".B \\-\\-headless\n"
    "it runs without a window, for scripts, the built-in player and replays of recordings.\n";

// Each .TP takes the next line as its tag and indents what follows. C has no .TP of its own, so it
// continues the arrow keys' paragraph; the closing .PP ends the indenting.
constexpr const char* kControls =
    ".TP\n"
    ".B Mouse\n"
    "The mouse is a finger: click buttons, dials and switches, drag the joystick knob, click bombs "
    "and torpedoes away.\n"
    ".TP\n"
    ".B Arrow keys, WASD\n"
    "Move the knob while held; it stays where you leave it.\n"
    ".B C\n"
    "centres it.\n"
    ".TP\n"
    ".B Space\n"
    "Fire (hold).\n"
    ".TP\n"
    ".B T, Enter\n"
    "Launch a torpedo.\n"
    ".TP\n"
    ".B Escape\n"
    "The settings during play; leave, on the title.\n"
    ".TP\n"
    ".B F11\n"
    "Fullscreen on and off.\n"
    ".TP\n"
    ".B F9\n"
    "Keep this game as a recording, from its start.\n"
    ".TP\n"
    ".B Tilt aiming\n"
    "Chosen in the settings: the knob follows the mouse's place, or the gamepad's right stick.\n"
    ".TP\n"
    ".B Gamepad\n"
    "The left stick aims, the right trigger, A or RB fire, the left trigger, X or LB launch a "
    "torpedo, Start or Back open the settings; the D-pad moves a pointer and Y touches with it.\n"
    ".PP\n"
    "The CONTROLS button on the title console, the start screen and the settings menu shows the "
    "same in the game.\n";

// HelpText in Options.cpp describes codes 1 and 2 in its own words, so a change of meaning has to
// be made there too.
constexpr const char* kExitStatus =
    ".TP\n"
    ".B 0\n"
    "The game ran, or printed what was asked for.\n"
    ".TP\n"
    ".B 1\n"
    "The game could not run (no window, no OpenGL 3.3, no scene to start), or a replay played "
    "differently from its recording.\n"
    ".TP\n"
    ".B 2\n"
    "A bad command line, script, recording or settings file name; the message says which.\n";

// Expects `out` to end with a newline, or .SH would be read as text. The name is not escaped.
void Section(std::string& out, const char* name) {
  out += ".SH ";
  out += name;
  out += '\n';
}

// Takes plain text and escapes both parts. The tag must stay on one line, since a newline would
// end the .I request and push the rest into the body.
void Tag(std::string& out, std::string_view tag, std::string_view text) {
  out += ".TP\n.I " + RoffText(tag) + "\n" + RoffText(text) + "\n";
}

}  // namespace

std::string RoffText(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (const char c : text) {
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    lineStart = c == '\n';
  }
  return out;
}

std::string ManualPage(const ManualFacts& facts) {
  std::string out;
  out += ".\\\" Made by the build from the game's table of options: edit that, not this page.\n";
  // Date and version go into quoted arguments without escaping, so neither may contain a double
  // quote.
  out += ".TH ARTILLERO 6 \"" + facts.date + "\" \"artillero " + facts.version + "\" \"Games\"\n";
  out += ".nh\n.ad l\n";  // paths and options are never broken or stretched
  Section(out, "NAME");
  out += "artillero \\- naval gun station game\n";
  Section(out, "SYNOPSIS");
  out += ".B artillero\n[\\fIoptions\\fR]\n";
  Section(out, "DESCRIPTION");
  out += RoffText(kSummary) + "\n.PP\n" + kDescription;
  Section(out, "OPTIONS");
  for (const OptionDoc& o : OptionTable()) {
    out += ".TP\n";
    // .BI sets its arguments alternately in bold and italic and joins them without a space, so the
    // blank is put inside the quotes: --seed with N gives .BI \-\-seed " N".
    out += o.value.empty() ? ".B " + RoffText(o.name) : ".BI " + RoffText(o.name) + " \" " + RoffText(o.value) + "\"";
    out += "\n" + RoffText(o.text) + "\n";
  }
  Section(out, "CONTROLS");
  out += kControls;
  Section(out, "FILES");
  Tag(out, "~/.config/artillero/settings.txt",
      "Settings and progress ($XDG_CONFIG_HOME/artillero/settings.txt where XDG_CONFIG_HOME is set). Each save "
      "reaches the disk before it replaces the old file; a damaged file is set aside as settings.txt.bad-TIME. "
      "Delete it to start over.");
  // File and variable names for the identifiers come from AdsConfigFile.h, so renaming them there
  // changes the page too.
  Tag(out, std::string("~/.config/artillero/") + kAdsConfigFileName,
      "The advertising identifiers, beside the settings file; without it the game uses test identifiers.");
  Tag(out, "~/.local/state/artillero/artillero.log",
      "The game's log lines of the last run in a window ($XDG_STATE_HOME/artillero/ where XDG_STATE_HOME is "
      "set); the run before is kept as artillero.log.1.");
  Section(out, "ENVIRONMENT");
  Tag(out, "ARTILLERO_SETTINGS", "The settings file, unless --settings names one.");
  Tag(out, kAdsConfigVariable, "The file of advertising identifiers, in place of the one beside the settings.");
  Tag(out, "XDG_CONFIG_HOME, XDG_STATE_HOME, HOME", "Where the settings and the log go, as under FILES.");
  Section(out, "EXIT STATUS");
  out += kExitStatus;
  Section(out, "SEE ALSO");
  out += RoffText(facts.docDir + "/SCRIPTS.md") + ": scripts, the built-in player and recordings.\n";
  return out;
}

}  // namespace app
