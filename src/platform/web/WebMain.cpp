// artillero in a browser page: the engine and the game's scenes, on the browser front end. The
// page's address may carry "?test-ads" (the test advertisements) and "?seed=N" (a game that
// replays), "?samples=N" (the picture's multisampling), "?render-scale=S" (the 3D view's scale,
// 0.25 to 1, instead of one chosen from the frame times), "?record=0" (no recording kept to save),
// "?show-every=S" (a console line of what the screen shows every S seconds of game time),
// "?verbose" (the game's log lines on the console, which otherwise shows only warnings),
// "?log-times" (those lines after their game time and frame, as the desktop's --log-times) and
// "?replay" (a recording played back, from the desktop or a page: the one dropped on the page, or
// "?replay=NAME", a file beside it; the console says where it differs, or that it matched).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Calendar.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/RecordingReader.h"
#include "engine/Replayer.h"
#include "engine/TimedLine.h"
#include "game/Game.h"
#include "host/AdsNote.h"
#include "host/FrameSource.h"
#include "host/GameSetUp.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/WebApp.h"
#include "platform/web/WebPage.h"

namespace {

uint64_t Seed() {
  const std::string asked = web::page::Option("seed");
  if (!asked.empty()) return std::strtoull(asked.c_str(), nullptr, 10);
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// A recording the page plays back instead of a game (?replay): read, its replayer, and whether a
// difference has been told.
struct PageReplay {
  eng::Recording recording;
  std::optional<eng::Replayer> replayer;
  std::optional<host::ReplaySource> source;
  bool told = false;

  // The first difference, once, as the command line's replay says it.
  void Tell() {
    const auto& d = replayer->divergence();
    if (!d || told) return;
    told = true;
    web::page::Warn("artillero: the replay differs from the recording " + d->Where() + ": " + d->what);
  }
  // The replayer on the game made from the recording's start, and the page set to play it back
  // instead of the player's game. Empty, or why it cannot.
  std::string Attach(eng::Engine& engine, web::WebSetup& setup) {
    const std::string& scene = recording.start.scene;
    if (!engine.scenes().Has(scene)) {
      return "the recording starts in the scene '" + eng::Shown(scene) + "', which this game does not have";
    }
    for (const auto& [key, value] : recording.start.settings) engine.settings().SetInt(key, value);
    replayer.emplace(engine, recording);
    replayer->SetDigest(setup.digest);  // the parts both have are compared (not "moving")
    source.emplace(engine, *replayer);
    setup.scene = scene;
    setup.record = false;  // a game played back is no game to keep
    setup.source = &*source;
    setup.sourceEnded = [this, &engine] { End(engine); };
    setup.afterFrame = [this, shown = std::move(setup.afterFrame)] {
      if (shown) shown();
      Tell();
    };
    return {};
  }

  // Its last frame: what is left compared; the page says whether it matched.
  void End(eng::Engine& engine) {
    if (!replayer->finished() && engine.quitRequested()) {
      replayer->Diverge(0, "the game quit at frame " + std::to_string(replayer->frame()) +
                               ", and the recording goes on to frame " + std::to_string(recording.frameCount));
    }
    replayer->Finish();
    Tell();
    if (!replayer->divergence()) {
      std::printf("artillero: the replay matched the recording (%llu frames)\n",
                  static_cast<unsigned long long>(recording.frameCount));
    }
  }
};

// The picture's multisampling and the 3D view's scale, as the address asks ("?samples=N",
// "?render-scale=S" as the desktop's --render-scale; otherwise from the frame times).
void ReadPicture(web::WebSetup& setup) {
  const std::string samples = web::page::Option("samples");
  if (!samples.empty()) setup.samples = std::atoi(samples.c_str());
  const std::string scale = web::page::Option("render-scale");
  if (!scale.empty()) {
    const float asked = std::strtof(scale.c_str(), nullptr);
    if (asked >= 0.25f && asked <= 1.0f) {
      setup.renderScale = asked;
    } else {
      web::page::Warn("artillero: render-scale needs a number from 0.25 to 1, not '" + scale +
                      "'; the scale follows the frame times");
    }
  }
}

// What the screen shows, asked for by the address ("?show-every=S"): on the console whether or not
// it shows the rest of the game's lines.
void ReadShowEvery(eng::Engine& engine, web::WebSetup& setup, bool verbose) {
  const double showEvery = std::strtod(web::page::Option("show-every").c_str(), nullptr);
  if (std::isfinite(showEvery) && showEvery > 0.0) {
    setup.afterFrame = [&engine, every = game::ShowEvery(showEvery), verbose]() mutable {
      if (!every.Due(engine)) return;
      const std::string line = game::ShownLine(engine);
      engine.log().Write(line);
      if (!verbose) std::printf("%s\n", line.c_str());
    };
  }
}

// The page cannot start: the reason on the console and over the picture.
int Refuse(const std::string& why) {
  web::page::Warn("artillero: " + why);
  web::page::SetNotice("The game cannot start: " + why + ".");
  return 1;
}

}  // namespace

int main() {
  // Settings and progress in the page's storage, written at every change; a replay keeps the
  // recording's in memory and never touches the player's own.
  static web::page::PageStore store;
  static PageReplay replay;
  std::string replayText, replayError;
  const bool replaying = web::page::ReplayText(replayText, replayError);
  if (!replaying && !replayError.empty()) return Refuse(replayError);
  host::GameStart start;
  if (replaying) {
    eng::RecordingRead read = eng::ReadRecording(replayText);
    if (!read.error.empty()) return Refuse("the recording cannot be read: " + read.error);
    replay.recording = std::move(read.recording);
    start.seed = replay.recording.start.seed;
    start.ads = replay.recording.start.ads;
    start.adsConfig = [] {
      const auto note = replay.replayer->TakeNote(host::kAdsNote);
      return note ? host::AdsConfigFromNote(*note) : AdsConfigSource{};
    };
  } else {
    start.settings = std::make_unique<web::BrowserStorage>(store);
    start.seed = Seed();
    start.ads = web::page::Option("test-ads").empty() ? "none" : "test";
    start.today = eng::LocalDay;  // the page's calendar, for the table of best games
  }
  const uint64_t seed = start.seed;
  const std::string ads = start.ads;
  // As long as the page: the browser calls the frames after main has returned.
  static const std::unique_ptr<eng::Engine> made = host::MakeGame(std::move(start));
  static eng::Engine& engine = *made;
  // The game's log lines go to the page's console as plain messages when its address asks for them
  // ("?verbose"), with their game time and frame as the desktop's --log-times prints them when it
  // asks for that too ("?verbose&log-times"); a player's console shows only the warnings (and the
  // browser's own).
  const bool verbose = !web::page::Option("verbose").empty();
  const bool times = !web::page::Option("log-times").empty();
  engine.log().SetSink([verbose, times](std::string_view line) {
    if (!verbose) return;
    const std::string shown = times ? eng::TimedLine(engine, line) : std::string(line);
    std::printf("%.*s\n", static_cast<int>(shown.size()), shown.data());
  });
  engine.log().SetWarningSink([](std::string_view line) { web::page::Warn(std::string(line)); });

  web::WebSetup setup;
  setup.scene = game::FirstScene();
  setup.content = game::Content();
  const game::Controls keys = game::ControlTable();
  setup.tiltSetting = keys.tiltSetting;
  setup.controls.fireButton = keys.fire;
  setup.controls.torpedoButton = keys.torpedo;
  setup.controls.settingsButton = keys.settings;
  setup.seed = seed;
  setup.ads = ads;
  setup.record = web::page::Option("record") != "0";
  setup.verbose = verbose;
  // The page's maths library rounds the last bit of a sine or a cosine otherwise than the
  // desktop's, so where the game plays the same its places and angles may differ by that bit: the
  // page's digests leave them out, and a desktop replay compares the rest (a replay compares the
  // parts both have).
  setup.digest = [] {
    eng::Digest digest = game::StateDigest(engine);
    std::erase_if(digest, [](const eng::DigestPart& p) { return p.name == "moving"; });
    return digest;
  };
  ReadPicture(setup);
  ReadShowEvery(engine, setup, verbose);
  if (replaying) {
    if (const std::string why = replay.Attach(engine, setup); !why.empty()) return Refuse(why);
  }
  return web::Run(engine, std::move(setup));
}
