// The door into the game: all that front ends, the command line, tools, benchmarks and the built-in
// player know of it. Through it they register the game's scenes and hand in what the game needs of
// them (Setup), learn the first scene, the controls a keyboard or gamepad works, the rules of the
// settings the game keeps, what the screen shows and the state's digest, and look at the game as it
// stands (Look). Nothing outside the game's folders includes another game header; the game's
// folders never include this one.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "ads/AdsConfig.h"       // the advertising identifiers a front end finds: AdsConfigSource, AdsConfigReader
#include "engine/ContentList.h"  // the game's content: ContentList
#include "engine/Digest.h"
#include "engine/Settings.h"
#include "words/Etiquetas.h"

namespace eng {
class Engine;
class Object;
class SceneRegistry;
}  // namespace eng

namespace game {

// ---- Setting up ----

// What a front end hands the game; the game decides no file paths.
struct Setup {
  AdsConfigReader adsConfig;  // the advertising identifiers; empty: the test identifiers
  std::string version;        // shown small on the title console; empty: none
  // Today as YYYYMMDD (eng::LocalDay), the day a game of the table of best games ended; it decides
  // nothing and no log line shows it. Empty: no date.
  std::function<int()> today;
};

// Registers every scene of the game ("titulo" and "juego").
void Register(eng::SceneRegistry& registry, Setup setup = {});
// The scene a run starts in.
const char* FirstScene();
// The game's content as the renderer and the sound driver are handed it: every mesh, image and
// sound the scenes name, and how each is used, in the order they are made ahead of their first use.
eng::ContentList Content();
// How the settings store reads and merges the game's keys: every key the game keeps, the
// progress keys with their ranges and growing only. A front end hands them to the store before it
// reads (eng::EngineConfig::settingsRules); the scenes declare them again when they are built.
eng::SettingsStore::Rules SettingsRules();

// The controls a keyboard or gamepad works, by object name: fire (held), torpedo, settings; and the
// settings key that is not 0 while the game aims by tilting the device.
struct Controls {
  const char* fire;
  const char* torpedo;
  const char* settings;
  const char* tiltSetting;
};
Controls ControlTable();

// ---- What the screen shows, and the state ----

// "shown: SCORE 000120 TIME 0034 ..." with only what is drawn of the instruments (docs/SCRIPTS.md);
// "shown: nothing" when no instrument is (the title scene, the start screen) or there is no scene.
std::string ShownLine(eng::Engine& engine);

// When the shown line is due every `seconds` of game time (at S, 2S, 3S ... since the start): true
// once after the frame that reaches each of those times, however many one frame passes.
class ShowEvery {
 public:
  explicit ShowEvery(double seconds);
  bool Due(const eng::Engine& engine);

 private:
  long long every_ = 0;  // microseconds; 0: never
  long long next_ = 0;
};

// The engine's parts (clock, random numbers, objects and what moves) and "counters": the game
// state, the level and the targets left, the score, the clock's seconds, the bullets and the
// torpedoes ready. Recordings hold it once a second of game time.
eng::Digest StateDigest(eng::Engine& engine);

// ---- Looking at the game ----

// The tags of what a player shoots at and taps away, as the game tags its objects; a player finds
// them with eng::World::FindAllWithTag.
namespace tags {
inline constexpr const char* kShipA = etiquetas::varcoClaseA;  // a ship of class A, or a submarine
inline constexpr const char* kShipB = etiquetas::varcoClaseB;  // a ship of class B, or a submarine
inline constexpr const char* kAircraft = etiquetas::Aviones;
inline constexpr const char* kBombOrTorpedo = etiquetas::enemigo;  // a bomb, or the torpedo it became
}  // namespace tags

enum class Scene { None, Title, Game, Other };  // no scene, "titulo", "juego", any other

// The game state of "juego", as the state machine holds it; None outside "juego" or before the
// state machine is there.
enum class State { None, StartGame, PlayGame, MenuGame, GameOver, NexGame };

// What a control does for the player.
enum class Does {
  Accept,      // the title's privacy panel: accepts the terms, and the panel goes
  LaunchDial,  // the title console's dial: turns between SAFE and ARMED
  Launch,      // the title console's LAUNCH: with the dial ARMED, the game scene
  Selector,    // the start or game-over screen's selector: turns between Play and Continue
  Play,        // a new game (start, game-over screens: with the selector on Play), the next level
  Continue,    // the game from its banked progress (start, game-over screens: the selector on Continue)
  Aim,         // the joystick: its knob aims the view and the gun
  Fire,        // the machine gun, while held
  Torpedo,     // a torpedo from the launcher
  Settings,    // the in-game settings selector: opens the settings menu
  Close,       // the same selector while the menu is open: closes it, back to play
};
const char* Name(Does does);  // "accept", "launch dial", ... "close"

// Where a dial or selector is turned, for those that have two sides.
enum class Turned { None, Safe, Armed, OnPlay, OnContinue };

// A control of the screen the player is on.
struct Control {
  Does does = Does::Accept;
  const eng::Object* object = nullptr;  // the button or joystick (object->name(): "btnLanzar", "BtnDisparo" ...)
  // Where a finger touches it, in screen pixels (eng::ScreenPointOf of the part pressed: the
  // centre of most controls, the lamp cap in a corner of the fire and torpedo buttons), and
  // whether that point is shown and on the screen, so that a finger can work the control now.
  glm::vec2 at{0.0f};
  bool reachable = false;
  Turned turned = Turned::None;
};

// The game as it stands, read from its components without changing anything. It is plain data,
// valid until the next frame, and costs a few lookups: cheap enough to take every frame.
struct Look {
  Scene scene = Scene::None;
  State state = State::None;
  std::optional<int> score;    // the score counter's points, while there is one
  int banked = 0;              // the banked score ("SavePuntos"), kept across games
  std::optional<int> level;    // the level controller's: 0 in a new game's first, 1 more each level passed
  int levelReached = 0;        // the highest level reached ("SaveNivel")
  std::optional<int> bullets;  // the gun's magazine, while there is a gun

  // The controls of the screen the player is on: on the title, the privacy panel's Accept while
  // the panel is up, else the dial and LAUNCH; in "juego", by the state, the start and game-over
  // screens' selector, Play and Continue, the next level's Play while it takes a press, Settings
  // in play and Close while the menu is open; and the cockpit's joystick, fire and torpedo
  // whatever the state, as long as the gun is there. Listed while they exist; `reachable` says
  // whether a finger can work each now.
  static constexpr std::size_t kMaxControls = 8;
  std::array<Control, kMaxControls> controls{};
  std::size_t controlCount = 0;

  const Control* Find(Does does) const;  // the control that does that, if the screen has one
};

// What a look takes besides the scene, the state and the numbers of the counters and the gun (a
// few reads of the game's components): the stored progress (banked, levelReached: two reads of the
// settings store) and the controls (where each is on the screen). Left out, they stay empty.
struct LookParts {
  bool progress = true;
  bool controls = true;
};

// Looks at the game in `engine`; changes nothing. Its cost (bench/game_look): about 0.14 us in play,
// 2.4 us on the title console, 0.02 us without the controls and the stored progress, which is what
// the run summary takes after every frame.
Look LookAt(eng::Engine& engine, LookParts parts = {});

}  // namespace game
