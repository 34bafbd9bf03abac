// artillero: the command line. Chooses the headless or the desktop front end, and what runs the
// game: a person, a script, the built-in player or a recording.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "adsdk/SimulatedAds.h"
#include "app/AdsConfigFile.h"
#include "app/FrontEnds.h"
#include "app/LogFile.h"
#include "app/Options.h"
#include "app/RecordingFile.h"
#include "app/Script.h"
#include "app/Session.h"
#include "app/SettingsPlace.h"
#include "engine/Calendar.h"
#include "engine/Engine.h"
#include "engine/FileStorage.h"
#include "engine/Format.h"
#include "engine/Recorder.h"
#include "engine/RecordingReader.h"
#include "engine/Replayer.h"
#include "engine/TimedLine.h"
#include "game/Game.h"
#include "host/GameSetUp.h"
#include "host/Recording.h"
#include "version/Version.h"

#ifdef ARTILLERO_HAS_DESKTOP
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/Picture.h"
#endif

namespace {

// ReadRecording's time limit and the longest run the options allow are held equal at compile time,
// so changing one constant alone stops the build.
static_assert(eng::kMaxRecordingTime == eng::ToMicros(app::kMaxGameSeconds), "recordings last as long as runs may");

using host::kAdsNote;

// A front end's driver: runs the game, its frames pulled from `session` (`keep`: F9 in the window).
// Returns the exit code of the front end (0: it ran).
using Driver = int (*)(eng::Engine& engine, const std::string& scene, app::Session& session, const app::Options& o,
                       std::function<std::string()> keep);

int RunHeadless(eng::Engine& engine, const std::string& scene, app::Session& session, const app::Options& o,
                std::function<std::string()> /*keep*/) {
  if (!engine.LoadScene(scene)) return 1;
  app::PlayHeadless(engine, session, o.frameTime);
  return 0;
}

#ifdef ARTILLERO_HAS_DESKTOP
desktop::RunOptions DrawingOptions(const app::Options& o, std::function<std::string()> keep, app::Session& session) {
  const game::Controls keys = game::ControlTable();
  desktop::RunOptions run = desktop::OptionsFromEnvironment();
  run.content = game::Content();
  run.controls.fireButton = keys.fire;
  run.controls.torpedoButton = keys.torpedo;
  run.controls.settingsButton = keys.settings;
  run.screenshotPath = o.screenshot;
  run.at = o.at;
  run.screenshotSize = {o.width, o.height};
  run.fps = o.fps;
  run.renderScale = static_cast<float>(o.renderScale);
  run.fullscreen = o.fullscreen;
  run.keep = std::move(keep);
  run.source = &session;
  return run;
}

int RunWindow(eng::Engine& engine, const std::string& scene, app::Session& session, const app::Options& o,
              std::function<std::string()> keep) {
  return desktop::Run(engine, scene, DrawingOptions(o, std::move(keep), session));
}

// Headless, the picture is drawn on a context of its own, without any display.
int RunPicture(eng::Engine& engine, const std::string& scene, app::Session& session, const app::Options& o,
               std::function<std::string()> keep) {
  return desktop::RunHeadlessPicture(engine, scene, DrawingOptions(o, std::move(keep), session));
}
#else
int RunWindow(eng::Engine&, const std::string&, app::Session&, const app::Options&, std::function<std::string()>) {
  std::fprintf(stderr, "artillero: this build has no desktop front end; run with --headless\n");
  return 1;
}

int RunPicture(eng::Engine&, const std::string&, app::Session&, const app::Options&, std::function<std::string()>) {
  std::fprintf(stderr, "artillero: this build draws no pictures (it has no renderer); leave out --screenshot\n");
  return 2;
}
#endif

// The window's picture: drawn in a hidden window.
int RunWindowPicture(eng::Engine& engine, const std::string& scene, app::Session& session, const app::Options& o,
                     std::function<std::string()> keep) {
#ifdef ARTILLERO_HAS_DESKTOP
  return RunWindow(engine, scene, session, o, std::move(keep));
#else
  return RunPicture(engine, scene, session, o, std::move(keep));
#endif
}

// Each front end's driver, in the order of app::FrontEndId.
constexpr Driver kDrivers[] = {RunHeadless, RunPicture, RunWindow, RunWindowPicture};
static_assert(std::size(kDrivers) == 4, "a driver for every front end of app::FrontEnds()");

// Runs the game in the chosen front end, and sums it up in `sum`. A drawing front end plays with
// its own input when nothing else plays.
int Run(const app::FrontEnd& frontEnd, eng::Engine& engine, const std::string& scene, app::SessionOptions options,
        const app::Options& o, std::function<std::string()> keep, app::SessionSummary& sum) {
  options.ownInput = frontEnd.draws && !options.replay && options.script.empty() && !options.autoplay;
  app::Session session(engine, std::move(options));
  const int code = kDrivers[static_cast<int>(frontEnd.id)](engine, scene, session, o, std::move(keep));
  sum = session.Finish();
  return code;
}

// Whether two paths name one file, also when neither is there yet.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ea, eb;
  const std::filesystem::path ca = std::filesystem::weakly_canonical(a, ea),
                              cb = std::filesystem::weakly_canonical(b, eb);
  return !ea && !eb && ca == cb;
}

// Why --record FILE cannot be written, looked at before anything is made: it is not a file, it is
// the settings file or the script being played, or a file that is there without --force.
std::string RecordRefusal(const app::Options& o, const std::string& settings) {
  const std::string& path = o.record;
  if (const std::string why = app::RecordingFile::Refusal(path); !why.empty()) {
    return "cannot record in '" + path + "': " + why;
  }
  if (!settings.empty() && SameFile(path, settings)) return "--record " + path + " would write over the settings file";
  if (!o.script.empty() && SameFile(path, o.script)) {
    return "--record " + path + " would write over the script being played";
  }
  struct stat st {};
  if (!o.force && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    return "--record " + path + ": the file is there already; --force writes over it";
  }
  return {};
}

// Reads and parses in two steps, each with its own error message naming the file. `actions` is
// written only when both succeed, and on false the message is already printed, so the caller just
// exits.
bool ReadScript(const std::string& path, std::vector<app::ScriptAction>& actions) {
  std::string text;
  if (const std::string error = app::ReadScriptFile(path, text); !error.empty()) {
    std::fprintf(stderr, "artillero: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  app::ScriptParse parsed = app::ParseScript(text);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "artillero: %s: %s\n", path.c_str(), parsed.error.c_str());
    return false;
  }
  actions = std::move(parsed.actions);
  return true;
}

// Where the game's log lines go, as the front end says: standard output headless (the run's record);
// in the window, the log file, and the terminal too with --verbose (a picture taken with
// --screenshot in a window prints them with --log-times).
void PrintLog(eng::Engine& engine, const app::FrontEnd& frontEnd, const app::Options& o, app::LogFile& logFile) {
  if (frontEnd.log == app::LogTo::Output) {
    engine.log().SetSink(app::PrintLines(engine, o.logTimes, stdout));
    return;
  }
  std::string error;
  if (frontEnd.log == app::LogTo::Errors || !logFile.Open(app::DefaultLogPath(), error)) {
    if (!error.empty()) std::fprintf(stderr, "artillero: %s; the game's log goes here\n", error.c_str());
    if (o.logTimes) engine.log().SetSink(app::PrintLines(engine, true, stderr));
    return;
  }
  if (!o.verbose) std::printf("artillero: the game's log is in %s (--verbose shows it here)\n", logFile.path().c_str());
  engine.log().SetSink([&engine, &logFile, verbose = o.verbose, times = o.logTimes](std::string_view line) {
    const std::string timed = times ? eng::TimedLine(engine, line) : std::string(line);
    logFile.Write(timed);
    if (verbose) {
      std::fwrite(timed.data(), 1, timed.size(), stderr);
      std::fputc('\n', stderr);
    }
  });
}

// A recording file, read as it comes, never held whole: only what is read of it stays. False (said
// on the terminal): it cannot be read.
bool ReadRecordingFile(const std::string& path, eng::RecordingRead& read) {
  eng::RecordingReader reader;
  if (const std::string error = app::ReadTextPieces(path, "the recording", app::kMaxRecordingBytes,
                                                    "no game played here writes one that long",
                                                    [&reader](std::string_view piece) { return reader.Feed(piece); });
      !error.empty()) {
    std::fprintf(stderr, "artillero: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  read = reader.Finish();
  if (!read.error.empty()) {
    std::fprintf(stderr, "artillero: %s: %s\n", path.c_str(), read.error.c_str());
    return false;
  }
  return true;
}

int Replay(const app::Options& o) {
  const std::string& path = o.replay;
  eng::RecordingRead read;
  if (!ReadRecordingFile(path, read)) return 2;
  const eng::Recording& recording = read.recording;
  const app::FrontEnd& frontEnd = app::ChooseFrontEnd(o);
  app::LogFile logFile;
  // The game as the recording started it, its settings in memory: a replay never touches the
  // player's own. The advertising identifiers are what the recording noted.
  eng::Replayer* replaying = nullptr;  // made with the engine, before its first scene
  host::GameStart start;
  start.seed = recording.start.seed;
  start.ads = recording.start.ads;
  start.adsConfig = [&replaying] {
    const auto note = replaying->TakeNote(kAdsNote);
    return note ? app::AdsConfigFromNote(*note) : AdsConfigSource{};
  };
  const std::unique_ptr<eng::Engine> made = host::MakeGame(std::move(start));
  eng::Engine& engine = *made;
  for (const auto& [key, value] : recording.start.settings) engine.settings().SetInt(key, value);
  std::optional<eng::Replayer> replayer;
  replaying = &replayer.emplace(engine, recording);
  replayer->SetDigest([&engine] { return game::StateDigest(engine); });  // compared where it holds digests
  const std::string& scene = recording.start.scene;
  if (!engine.scenes().Has(scene)) {
    std::fprintf(stderr, "artillero: %s: the recording starts in the scene '%s', which this game does not have\n",
                 path.c_str(), eng::Shown(scene).c_str());
    return 2;
  }
  PrintLog(engine, frontEnd, o, logFile);

  bool reported = false;
  auto report = [&] {
    const auto& d = replayer->divergence();
    if (!d || reported) return;
    reported = true;
    std::fflush(stdout);
    std::fprintf(stderr, "artillero: %s: the replay differs from the recording %s: %s\n", path.c_str(),
                 d->Where().c_str(), d->what.c_str());
  };
  app::SessionOptions session;
  session.showEvery = o.showEvery;
  session.replay = &*replayer;
  session.afterFrame = report;
  app::SessionSummary sum;
  if (const int code = Run(frontEnd, engine, scene, session, o, {}, sum); code != 0) return code;
  const bool closed = !replayer->finished() && !engine.quitRequested();  // the window, before the end
  if (!closed) {
    if (!replayer->finished()) {
      replayer->Diverge(0, "the game quit at frame " + std::to_string(replayer->frame()) +
                               ", and the recording goes on to frame " + std::to_string(recording.frameCount));
    } else if (recording.summary && *recording.summary != sum.GameLine()) {
      replayer->Diverge(0, "the recording's summary is " + eng::QuoteForMessage(*recording.summary) +
                               ", the replay's " + eng::QuoteForMessage(sum.GameLine()));
    }
  }
  report();
  if (frontEnd.summary) std::printf("%s\n", sum.Line().c_str());
  if (replayer->divergence()) return 1;
  if (!closed && !recording.summary) {
    std::fprintf(stderr,
                 "artillero: %s: the recording ends at frame %llu without its summary (it was saved or stopped "
                 "during the game)%s; the replay matched it up to there\n",
                 path.c_str(), static_cast<unsigned long long>(recording.frameCount),
                 read.cut ? ", inside a line, which was left out" : "");
  }
  return 0;
}

// F9 in the window: the game from its start goes on into a new file beside the settings. The
// terminal says where the game goes; what is returned is shown on the picture, with its file's name.
std::string Keep(host::Recording& recording, app::RecordingFile& recordingFile, const std::string& settingsPath) {
  std::string said, shown;
  const auto name = [](const std::string& path) { return std::filesystem::path(path).filename().string(); };
  if (recordingFile.open()) {
    said = "this game is being recorded in " + recordingFile.path();
    shown = "This game is being recorded in " + name(recordingFile.path());
  } else if (recording.CanKeep(recordingFile.tooLongForMemory()) != host::Recording::Keep::Ready) {
    said = "this game is too long to keep from its start; start it with --record FILE";
    shown = "This game is too long to keep from its start: start it with --record FILE";
  } else {
    const std::string folder = settingsPath.empty() ? "" : std::filesystem::path(settingsPath).parent_path().string();
    const std::string file = app::NewRecordingName(folder);
    if (const std::string why = recordingFile.Open(file, true); !why.empty()) {
      said = "cannot record in '" + file + "': " + why;
      shown = "F9: cannot record in " + name(file) + ": " + why;
    } else {
      said = "recording this game from its start in " + file;
      shown = "F9: recording this game from its start in " + name(file);
    }
  }
  std::printf("artillero: %s\n", said.c_str());
  std::fflush(stdout);
  return shown;
}

// After the game: what the recorder holds goes out and the file reaches the disk. The exit code.
int FinishRecording(host::Recording& recording, app::RecordingFile& recordingFile) {
  if (!recording.on() || !recordingFile.open()) return 0;
  const std::string path = recordingFile.path();
  const uint64_t inexact = recording.recorder()->inexactFrame();
  recording.Stop();  // what is left goes out
  if (!recordingFile.Finish()) {
    std::fprintf(stderr, "artillero: the recording stopped early: %s\n", recordingFile.error().c_str());
    return 1;
  }
  if (inexact != 0) {
    std::fprintf(stderr, "artillero: %s: from frame %llu on, the touches were not all ones a recording holds\n",
                 path.c_str(), static_cast<unsigned long long>(inexact));
  }
  return 0;
}

// A script that --record writes down holds only what a player does: no `scene` nor `call` line.
bool RecordableScript(const app::Options& o, const std::vector<app::ScriptAction>& script) {
  for (const app::ScriptAction& a : script) {
    if (a.kind == app::ScriptAction::Kind::Scene || a.kind == app::ScriptAction::Kind::Call) {
      std::fprintf(stderr,
                   "artillero: %s: line %d: a recording holds what a player does, and '%s' is no player's "
                   "input; leave out --record or the line\n",
                   o.script.c_str(), a.line, a.kind == app::ScriptAction::Kind::Scene ? "scene" : "call");
      return false;
    }
  }
  return true;
}

// A game played (by a person, a script or the built-in player), in the front end the options
// choose. The exit code.
// The settings file the game keeps its settings in, if any. False (said on the terminal): it is no
// regular file; only a regular file is ever read, replaced or set aside, never a folder, a device or
// a pipe.
bool SettingsStorage(const app::SettingsPlace& place, host::GameStart& start) {
  if (place.path.empty()) return true;
  if (const std::string why = eng::FileStorage::Refusal(place.path); !why.empty()) {
    std::fprintf(stderr, "artillero: cannot keep settings in '%s': it %s; choose a file with --settings FILE\n",
                 place.path.c_str(), why.c_str());
    return false;
  }
  start.settings = std::make_unique<eng::FileStorage>(place.path);
  return true;
}

// What plays, from the options: the script, the built-in player, how long. False: the script
// cannot be read (said on the terminal).
bool SessionOf(const app::Options& o, app::SessionOptions& session) {
  session.showEvery = o.showEvery;
  session.frameTime = o.frameTime;
  session.autoplay = o.autoplay;
  // Idling headless runs for --seconds; scripts and the built-in player for --minutes.
  session.minutes = (o.autoplay || !o.script.empty()) ? o.minutes : o.seconds / 60.0;
  return o.script.empty() || ReadScript(o.script, session.script);
}

int Play(const app::Options& o) {
  host::GameStart start;
  const app::SettingsPlace place = app::ChooseSettingsPlace(o.settingsPath);
  if (!SettingsStorage(place, start)) return 2;
  app::SessionOptions session;
  if (!SessionOf(o, session)) return 2;
  const app::FrontEnd& frontEnd = app::ChooseFrontEnd(o);
  app::RecordingFile recordingFile;
  app::LogFile logFile;
  if (!o.record.empty()) {
    if (!RecordableScript(o, session.script)) return 2;
    if (const std::string why = RecordRefusal(o, place.path); !why.empty()) {
      std::fprintf(stderr, "artillero: %s\n", why.c_str());
      return 2;
    }
  }
  start.seed = o.seedSet ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  start.ads = o.testAds ? "test" : "none";
  start.today = eng::LocalDay;
  const uint64_t seed = start.seed;
  const std::string ads = start.ads;
  // The advertising identifiers live in a file beside the settings (or where the variable says);
  // a recording notes what reading it found.
  eng::Recorder* noting = nullptr;  // the recorder, made with the engine before its first scene
  start.adsConfig = [read = app::AdsConfigFile(place.path), &noting] {
    AdsConfigSource source = read();
    if (noting) noting->Note(kAdsNote, app::AdsConfigNote(source));
    return source;
  };
  const std::unique_ptr<eng::Engine> made = host::MakeGame(std::move(start));
  eng::Engine& engine = *made;
  if (!place.note.empty()) engine.log().Write(place.note);

  // A recording from the first frame: to the file given, or in the window to memory, kept when
  // the player presses F9.
  const std::string scene = o.scene.empty() ? game::FirstScene() : o.scene;
  host::Recording recording;
  if (!o.record.empty() || frontEnd.keeps) {
    recording.Start(
        engine, {seed, ads, scene, engine.settings().values()}, [&engine] { return game::StateDigest(engine); },
        [&](std::string_view text) { return recordingFile.Write(text); });
    noting = recording.recorder();
  }

  if (o.listScenes) {
    for (const std::string& name : engine.scenes().names()) std::printf("%s\n", name.c_str());
    return 0;
  }
  if (scene.empty()) {
    std::fprintf(stderr, "artillero: no scene to start\n");
    return 1;
  }
  if (!engine.scenes().Has(scene)) {
    std::fprintf(stderr, "artillero: there is no scene named '%s' (try --list-scenes)\n", eng::Shown(scene).c_str());
    return 2;
  }
  // Opened last, once nothing else can refuse the run: what the recorder wrote so far waited in
  // memory.
  if (!o.record.empty()) {
    if (const std::string why = recordingFile.Open(o.record, !o.force); !why.empty()) {
      std::fprintf(stderr, "artillero: cannot record in '%s': %s\n", o.record.c_str(), why.c_str());
      return 2;
    }
  }
  PrintLog(engine, frontEnd, o, logFile);
  session.record = recording.recorder();

  const auto keep = [&] { return Keep(recording, recordingFile, place.path); };
  app::SessionSummary sum;
  if (const int code = Run(frontEnd, engine, scene, session, o, keep, sum); code != 0) return code;
  if (!sum.error.empty()) {
    std::fprintf(stderr, "artillero: %s%s%s\n", o.script.empty() ? "" : o.script.c_str(), o.script.empty() ? "" : ": ",
                 sum.error.c_str());
    return 2;
  }
  if (frontEnd.summary) std::printf("%s\n", sum.Line().c_str());
  return FinishRecording(recording, recordingFile);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::Parse(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "artillero: %s\nTry 'artillero --help'.\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& o = parsed.options;
  if (o.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("artillero %s\n", version::Label().c_str());
    return 0;
  }
  return o.replay.empty() ? Play(o) : Replay(o);
}
