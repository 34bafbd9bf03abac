// Engine: the one context every component reaches through `engine()`: clock, log, random
// numbers, settings store, audio, input, scenes, what shares the screen with the game (its guest)
// and the display, plus the running world.
// Step() runs one frame in the order every front end shares:
//   1 input (the guest's news first; touches on its strip or under its cover are its own) and UI
//   routing, 2 creation steps, 3 fixed
//   physics steps, 4 per-frame steps, 5 timed routines then delayed calls, 6 release of destroyed
//   objects and a pending scene load.
// At a scene load, step 2 is where every component of the new world gets its creation step.
// The whole frame a front end runs, with its input, sound and drawing around Step(), is RunFrame
// (engine/Frame.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/ScreenGuest.h"
#include "engine/Settings.h"
#include "engine/SettingsStorage.h"
#include "engine/Time.h"

namespace eng {

class World;

struct EngineConfig {
  std::unique_ptr<SettingsStorage> settings;  // where settings are kept; empty: in memory only
  std::function<void()> settingsSaved;        // after each change reaches it (a browser flushes its database)
  SettingsStore::Rules settingsRules;         // how the store reads the keys, known before it reads
  uint64_t seed = 1;
  // What shares the screen with the game (the advertising layer's banner and the pages it opens);
  // empty: nothing does.
  std::unique_ptr<ScreenGuest> guest;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const Clock& clock() const { return clock_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  SettingsStore& settings() { return *settings_; }
  Audio& audio() { return audio_; }
  Input& input() { return input_; }
  SceneRegistry& scenes() { return scenes_; }
  ScreenGuest& guest() { return guest_ ? *guest_ : noGuest_; }
  const ScreenGuest& guest() const { return guest_ ? *guest_ : noGuest_; }
  Display& display() { return display_ ? *display_ : noDisplay_; }
  void SetDisplay(Display* display) { display_ = display; }  // the front end's; nullptr: none
  World& world() { return *world_; }
  bool hasWorld() const { return world_ != nullptr; }
  // Which world this is: 1 for the first scene loaded, one more for each load after it, 0 before
  // any. A tool or a driver that keeps something per world compares this, not the world's address
  // (a new world may be made where the last one was) nor its objects' ids (they start at 1 in
  // every world). It never reaches the log or the game.
  uint64_t worldSerial() const { return worldSerial_; }

  // Load a scene by name: at once between frames, at the end of the frame during one. An
  // unknown name logs a line and returns false; the current scene stays.
  bool LoadScene(const std::string& name);
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  void Step(double seconds);  // one frame of (clamped) game time
  uint64_t frameCount() const { return frames_; }
  // The game's own code is running: a frame's step or a scene's build. Log lines written now are
  // the game's; the others are the front end's (its renderer, its sound device).
  bool runningGame() const { return inGame_; }

  // Simulation that only shows (particles): off, so that runs without a picture spend nothing on
  // it; a front end that draws switches it on once. It never touches game state or the game's
  // random numbers, so a seed plays the same game either way.
  void SimulateVisuals(bool on) { visuals_ = on; }
  bool visualsSimulated() const { return visuals_; }

 private:
  void LoadNow(const std::string& name);
  void RouteStripTouches();  // touches on the guest's strip are its own, not the game's

  Clock clock_;
  Log log_;
  Random random_;
  std::unique_ptr<SettingsStore> settings_;
  Audio audio_{clock_};
  Input input_;
  SceneRegistry scenes_;
  std::unique_ptr<ScreenGuest> guest_;
  ScreenGuest noGuest_;
  Display noDisplay_;
  Display* display_ = nullptr;
  std::unique_ptr<World> world_;
  std::vector<int> stripTouches_;  // fingers that came down on the guest's strip and are still down
  std::string pendingScene_;
  Micros physicsOwed_ = 0;
  uint64_t frames_ = 0;
  uint64_t worldSerial_ = 0;
  bool inFrame_ = false;
  bool inGame_ = false;
  bool quit_ = false;
  bool visuals_ = false;
};

}  // namespace eng
