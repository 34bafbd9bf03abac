// artillero: the command line. Chooses the headless or the desktop front end, and what runs the
// game: a person, a script, the built-in player or a recording.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "adsdk/SimulatedAds.h"
#include "app/AdsConfigFile.h"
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
#include "version/Version.h"

#ifdef ARTILLERO_HAS_DESKTOP
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/Picture.h"
#endif

namespace {

static_assert(eng::kMaxRecordingTime == eng::ToMicros(app::kMaxGameSeconds), "recordings last as long as runs may");

constexpr const char* kAdsNote = "ads-config";

// Runs the session in the chosen front end (`keep`: F9 in the window). Returns the exit code of
// the front end (0: it ran).
int Run(eng::Engine& engine, const std::string& scene, app::SessionOptions session, const app::Options& o,
        std::function<std::string()> keep, app::SessionSummary& sum) {
  const bool picture = !o.screenshot.empty();
  if (o.headless && !picture) {
    sum = app::RunSession(engine, scene, session);
    return 0;
  }
#ifdef ARTILLERO_HAS_DESKTOP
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
  run.drive = [&](const desktop::WindowFrame& frame, eng::FrameInput& own) {
    session.frame = frame;
    if (!session.replay && session.script.empty() && !session.autoplay) session.player = &own;
    sum = app::RunSession(engine, "", session);  // the front end has loaded the scene
  };
  // Headless, the picture is drawn on a context of its own, without any display.
  if (o.headless) return desktop::RunHeadlessPicture(engine, scene, run);
  return desktop::Run(engine, scene, run);
#else
  (void)engine, (void)scene, (void)session, (void)keep, (void)sum;
  if (picture) {
    std::fprintf(stderr, "artillero: this build draws no pictures (it has no renderer); leave out --screenshot\n");
    return 2;
  }
  std::fprintf(stderr, "artillero: this build has no desktop front end; run with --headless\n");
  return 1;
#endif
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

// Where the game's log lines go: standard output headless (the run's record); in the window, the
// log file, and the terminal too with --verbose (a picture taken with --screenshot prints them).
void PrintLog(eng::Engine& engine, const app::Options& o, app::LogFile& logFile) {
  if (o.headless) {
    engine.log().SetSink(app::PrintLines(engine, o.logTimes, stdout));
    return;
  }
  std::string error;
  if (!o.screenshot.empty() || !logFile.Open(app::DefaultLogPath(), error)) {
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

int Replay(const app::Options& o) {
  const std::string& path = o.replay;
  // Read as it comes, never held whole: only what is read of it stays.
  eng::RecordingReader reader;
  if (const std::string error = app::ReadTextPieces(path, "the recording", app::kMaxRecordingBytes,
                                                    "no game played here writes one that long",
                                                    [&reader](std::string_view piece) { return reader.Feed(piece); });
      !error.empty()) {
    std::fprintf(stderr, "artillero: %s: %s\n", path.c_str(), error.c_str());
    return 2;
  }
  const eng::RecordingRead read = reader.Finish();
  if (!read.error.empty()) {
    std::fprintf(stderr, "artillero: %s: %s\n", path.c_str(), read.error.c_str());
    return 2;
  }
  const eng::Recording& recording = read.recording;
  app::LogFile logFile;
  eng::EngineConfig config;  // settings in memory: a replay never touches the player's own
  config.seed = recording.start.seed;
  config.guest = recording.start.ads == "test" ? adsdk::MakeTestAds() : adsdk::MakeNeverFillAds();
  eng::Engine engine(std::move(config));
  for (const auto& [key, value] : recording.start.settings) engine.settings().SetInt(key, value);
  eng::Replayer replayer(engine, recording);
  replayer.SetDigest([&engine] { return game::StateDigest(engine); });  // compared where it holds digests
  game::Setup setup;
  setup.version = version::Label();
  setup.adsConfig = [&replayer] {
    const auto note = replayer.TakeNote(kAdsNote);
    return note ? app::AdsConfigFromNote(*note) : AdsConfigSource{};
  };
  game::Register(engine.scenes(), std::move(setup));
  const std::string& scene = recording.start.scene;
  if (!engine.scenes().Has(scene)) {
    std::fprintf(stderr, "artillero: %s: the recording starts in the scene '%s', which this game does not have\n",
                 path.c_str(), eng::Shown(scene).c_str());
    return 2;
  }
  PrintLog(engine, o, logFile);

  bool reported = false;
  auto report = [&] {
    const auto& d = replayer.divergence();
    if (!d || reported) return;
    reported = true;
    std::fflush(stdout);
    char where[96];
    if (d->frame == 0) {
      std::snprintf(where, sizeof where, "while its first scene is built");
    } else if (d->line == 0) {
      std::snprintf(where, sizeof where, "at its end");
    } else {
      std::snprintf(where, sizeof where, "at frame %llu (%.3f s, line %u of the recording)",
                    static_cast<unsigned long long>(d->frame), d->seconds, d->line);
    }
    std::fprintf(stderr, "artillero: %s: the replay differs from the recording %s: %s\n", path.c_str(), where,
                 d->what.c_str());
  };
  app::SessionOptions session;
  session.showEvery = o.showEvery;
  session.replay = &replayer;
  session.afterFrame = report;
  app::SessionSummary sum;
  if (const int code = Run(engine, scene, session, o, {}, sum); code != 0) return code;
  const bool closed = !replayer.finished() && !engine.quitRequested();  // the window, before the end
  if (!closed) {
    if (!replayer.finished()) {
      replayer.Diverge(0, "the game quit at frame " + std::to_string(replayer.frame()) +
                              ", and the recording goes on to frame " + std::to_string(recording.frameCount));
    } else if (recording.summary && *recording.summary != sum.GameLine()) {
      replayer.Diverge(0, "the recording's summary is " + eng::QuoteForMessage(*recording.summary) + ", the replay's " +
                              eng::QuoteForMessage(sum.GameLine()));
    }
  }
  report();
  if (o.screenshot.empty() || o.headless) std::printf("%s\n", sum.Line().c_str());
  if (replayer.divergence()) return 1;
  if (!closed && !recording.summary) {
    std::fprintf(stderr,
                 "artillero: %s: the recording ends at frame %llu without its summary (it was saved or stopped "
                 "during the game)%s; the replay matched it up to there\n",
                 path.c_str(), static_cast<unsigned long long>(recording.frameCount),
                 read.cut ? ", inside a line, which was left out" : "");
  }
  return 0;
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
  if (!o.replay.empty()) return Replay(o);

  eng::EngineConfig config;
  const app::SettingsPlace place = app::ChooseSettingsPlace(o.settingsPath);
  if (!place.path.empty()) {
    // Only a regular file is ever read, replaced or set aside: never a folder, a device or a pipe.
    if (const std::string why = eng::FileStorage::Refusal(place.path); !why.empty()) {
      std::fprintf(stderr, "artillero: cannot keep settings in '%s': it %s; choose a file with --settings FILE\n",
                   place.path.c_str(), why.c_str());
      return 2;
    }
    config.settings = std::make_unique<eng::FileStorage>(place.path);
    config.settingsRules = game::SettingsRules();
  }
  app::SessionOptions session;
  session.showEvery = o.showEvery;
  session.frameTime = o.frameTime;
  session.autoplay = o.autoplay;
  // Idling headless runs for --seconds; scripts and the built-in player for --minutes.
  session.minutes = (o.autoplay || !o.script.empty()) ? o.minutes : o.seconds / 60.0;
  if (!o.script.empty() && !ReadScript(o.script, session.script)) return 2;
  const bool window = !o.headless;
  app::RecordingFile recordingFile;
  app::LogFile logFile;
  if (!o.record.empty()) {
    for (const app::ScriptAction& a : session.script) {
      if (a.kind == app::ScriptAction::Kind::Scene || a.kind == app::ScriptAction::Kind::Call) {
        std::fprintf(stderr,
                     "artillero: %s: line %d: a recording holds what a player does, and '%s' is no player's "
                     "input; leave out --record or the line\n",
                     o.script.c_str(), a.line, a.kind == app::ScriptAction::Kind::Scene ? "scene" : "call");
        return 2;
      }
    }
    if (const std::string why = RecordRefusal(o, place.path); !why.empty()) {
      std::fprintf(stderr, "artillero: %s\n", why.c_str());
      return 2;
    }
  }
  config.seed = o.seedSet ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  config.guest = o.testAds ? adsdk::MakeTestAds() : adsdk::MakeNeverFillAds();  // the advertising SDK
  const uint64_t seed = config.seed;
  eng::Engine engine(std::move(config));
  if (!place.note.empty()) engine.log().Write(place.note);

  // A recording from the first frame: to the file given, or in the window to memory, kept when
  // the player presses F9.
  std::unique_ptr<eng::Recorder> recorder;
  const std::string scene = o.scene.empty() ? game::FirstScene() : o.scene;
  const bool keepable = window && o.screenshot.empty();
  if (!o.record.empty() || keepable) {
    const eng::RecordingStart start{seed, o.testAds ? "test" : "none", scene, engine.settings().values()};
    recorder = std::make_unique<eng::Recorder>(engine, start,
                                               [&](std::string_view text) { return recordingFile.Write(text); });
    recorder->SetDigest([&engine] { return game::StateDigest(engine); });
  }
  // The advertising identifiers live in a file beside the settings (or where the variable says);
  // a recording notes what reading it found.
  game::Setup setup;
  setup.version = version::Label();
  setup.today = eng::LocalDay;
  setup.adsConfig = [read = app::AdsConfigFile(place.path), &recorder] {
    AdsConfigSource source = read();
    if (recorder) recorder->Note(kAdsNote, app::AdsConfigNote(source));
    return source;
  };
  game::Register(engine.scenes(), std::move(setup));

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
  PrintLog(engine, o, logFile);
  session.record = recorder.get();

  // F9 in the window: the terminal says where the game goes, the picture shows its file's name.
  auto keep = [&]() -> std::string {
    std::string said, shown;
    const auto name = [](const std::string& path) { return std::filesystem::path(path).filename().string(); };
    if (recordingFile.open()) {
      said = "this game is being recorded in " + recordingFile.path();
      shown = "This game is being recorded in " + name(recordingFile.path());
    } else if (recordingFile.tooLongForMemory() || !recorder || recorder->failed()) {
      said = "this game is too long to keep from its start; start it with --record FILE";
      shown = "This game is too long to keep from its start: start it with --record FILE";
    } else {
      const std::string folder = place.path.empty() ? "" : std::filesystem::path(place.path).parent_path().string();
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
  };
  app::SessionSummary sum;
  if (const int code = Run(engine, scene, session, o, keep, sum); code != 0) return code;
  if (!sum.error.empty()) {
    std::fprintf(stderr, "artillero: %s%s%s\n", o.script.empty() ? "" : o.script.c_str(), o.script.empty() ? "" : ": ",
                 sum.error.c_str());
    return 2;
  }
  if (o.screenshot.empty() || !window) std::printf("%s\n", sum.Line().c_str());
  if (recorder && recordingFile.open()) {
    const std::string path = recordingFile.path();
    const uint64_t inexact = recorder->inexactFrame();
    recorder.reset();  // what is left goes out
    if (!recordingFile.Finish()) {
      std::fprintf(stderr, "artillero: the recording stopped early: %s\n", recordingFile.error().c_str());
      return 1;
    }
    if (inexact != 0) {
      std::fprintf(stderr, "artillero: %s: from frame %llu on, the touches were not all ones a recording holds\n",
                   path.c_str(), static_cast<unsigned long long>(inexact));
    }
  }
  return 0;
}
