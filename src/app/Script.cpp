/*
 * Turns script text into a flat list of timed actions, and reads the text files the command line
 * is given. ParseScript cuts the text into lines and the lines into parts at ';', has ParseAction
 * check each part against kVerbs and OutOfBounds, then has SharedFrameProblem judge the line as a
 * whole. The reading functions are layers over ReadTextPieces, which does the file work. The two
 * halves share no state: problems travel as strings, where empty means success, and the first one
 * ends the work.
 */
#include "app/Script.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <system_error>
#include <utility>

#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace app {

namespace {

using Kind = ScriptAction::Kind;

// A number of the program's one grammar (engine/Format.h) that a float holds: a script's actions
// keep floats.
bool Number(const std::string& s, double& out) {
  // 1e39 fits a double but not a float, so it is refused here, before ParseAction narrows it.
  return eng::ReadNumber(s, out) && std::abs(out) <= FLT_MAX;
}

// Tilts are accelerometer readings in units of gravity; phones report up to 16 g.
constexpr double kMaxTilt = 16;

// Why the numbers of an action are out of bounds, or empty when they are fine.
std::string OutOfBounds(Kind kind, const double (&v)[3]) {
  // Kinds without a case pass with whatever Number accepted, touch points included.
  switch (kind) {
    case Kind::Wait:
    case Kind::At:
      if (v[0] < 0) return "time cannot be negative";
      // The message spells out kMaxGameSeconds, so the two must change together.
      if (v[0] > kMaxGameSeconds) return "time must be at most 6000000 seconds";
      return {};
    case Kind::Knob:
      if (std::abs(v[0]) > 1 || std::abs(v[1]) > 1) return "knob deflection must be between -1 and 1";
      return {};
    case Kind::Tilt:
      if (std::abs(v[0]) > kMaxTilt || std::abs(v[1]) > kMaxTilt || std::abs(v[2]) > kMaxTilt)
        return "tilt must be between -16 and 16 on each axis (units of gravity)";
      return {};
    default:
      return {};
  }
}

// One row of the grammar: ParseAction derives the expected word count from `numbers` and `named`,
// and quotes `usage` when the words do not fit.
struct Verb {
  const char* word;
  Kind kind;
  int numbers;  // how many numbers follow
  bool named;   // a name follows
  const char* usage;
};

// KnobRelease has no row, because ParseAction makes it out of "knob release". The list of actions
// in ParseAction's message is written by hand, so a new row must be added there too.
constexpr Verb kVerbs[] = {
    {"wait", Kind::Wait, 1, false, "wait SECONDS"},
    {"at", Kind::At, 1, false, "at SECONDS"},
    {"tap", Kind::Tap, 0, true, "tap CONTROL"},
    {"press", Kind::Press, 0, true, "press CONTROL"},
    {"release", Kind::Release, 0, true, "release CONTROL"},
    {"knob", Kind::Knob, 2, false, "knob X Y (each -1..1) or knob release"},
    {"tilt", Kind::Tilt, 3, false, "tilt X Y Z"},
    {"touch", Kind::Touch, 2, false, "touch X Y (reference pixels)"},
    {"back", Kind::Back, 0, false, "back"},
    {"scene", Kind::Scene, 0, true, "scene NAME"},
    {"call", Kind::Call, 0, true, "call CONTROL"},
    {"show", Kind::Show, 0, false, "show"},
};

// One action, a line's or a part of one between ';'. Empty `why`: fine.
ScriptAction ParseAction(const std::string& text, int number, std::string& why) {
  // Splitting on whitespace also drops the '\r' of a Windows line end. On failure the returned
  // action is only partly filled, so the caller must look at `why` first.
  std::istringstream words(text);
  std::vector<std::string> w;
  for (std::string s; words >> s;) w.push_back(s);
  ScriptAction a{Kind::Wait, number, {}, glm::vec3(0)};
  if (w.empty()) {
    why = "an empty action beside ';'";
    return a;
  }
  const Verb* verb = nullptr;
  for (const Verb& v : kVerbs) {
    if (w[0] == v.word) verb = &v;
  }
  if (!verb) {
    why = "unknown action '" + eng::Shown(w[0]) +
          "' (actions: wait, at, tap, press, release, knob, tilt, touch, back, scene, call, show)";
    return a;
  }
  a.kind = verb->kind;
  // Must come before the word count: "knob release" has two words where the knob row wants three.
  if (verb->kind == Kind::Knob && w.size() == 2 && w[1] == "release") {
    a.kind = Kind::KnobRelease;
    return a;
  }
  // "tap btnPlay" wants 1 + 1 + 0 = 2 words, "tilt 0.2 -0.1 -0.97" wants 1 + 0 + 3 = 4.
  const size_t want = 1 + (verb->named ? 1 : 0) + static_cast<size_t>(verb->numbers);
  if (w.size() != want) {
    why = "expected '" + std::string(verb->usage) + "'";
    return a;
  }
  // No row has both a name and numbers, so either may start at w[1].
  if (verb->named) a.name = w[1];
  double v[3] = {0, 0, 0};
  for (int i = 0; i < verb->numbers; ++i) {
    if (!Number(w[1 + static_cast<size_t>(i)], v[i])) {
      why = "'" + eng::Shown(w[1 + static_cast<size_t>(i)]) + "' is not a number; expected '" + verb->usage + "'";
      return a;
    }
  }
  why = OutOfBounds(a.kind, v);
  a.value = glm::vec3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
  return a;
}

// The fallback serves KnobRelease, which no row holds.
const char* WordOf(Kind k) {
  for (const Verb& v : kVerbs) {
    if (v.kind == k) return v.word;
  }
  return "knob";
}

// Lists the kinds that are not inputs, so a new Kind counts as an input until it is excluded here.
bool Input(Kind k) {
  return k != Kind::Wait && k != Kind::At && k != Kind::Scene && k != Kind::Call && k != Kind::Show;
}

// Why the actions of one line cannot happen in one frame, or empty.
std::string SharedFrameProblem(const std::vector<ScriptAction>& line) {
  if (line.size() < 2) return {};
  std::vector<std::string> held;  // controls pressed or released on this line
  int knobs = 0;
  for (const ScriptAction& a : line) {
    if (!Input(a.kind)) {
      return "'" + std::string(WordOf(a.kind)) +
             "' cannot share a line; only inputs happen in one frame (tap, press, release, knob, tilt, touch, back)";
    }
    if (a.kind == Kind::Knob || a.kind == Kind::KnobRelease) ++knobs;
    if (a.kind == Kind::Press || a.kind == Kind::Release) {
      // Names are compared exactly, and taps are not counted: "press A; release A" is refused,
      // "tap A; press A" passes.
      if (std::find(held.begin(), held.end(), a.name) != held.end()) {
        return "'" + eng::Shown(a.name) + "' is pressed or released twice on one line";
      }
      held.push_back(a.name);
    }
  }
  // A release counts as well, so "knob 1 0; knob release" is refused.
  if (knobs > 1) return "the knob has one finger: it appears once on a line";
  return {};
}

}  // namespace

ScriptParse ParseScript(const std::string& text) {
  ScriptParse out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A byte-order mark, as some editors begin a file with.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    // Dropping the actions of earlier lines keeps a bad script from being run in part.
    auto fail = [&](const std::string& why) {
      out.error = "line " + std::to_string(number) + ": " + why;
      out.actions.clear();
    };
    // Cut at a NUL, the rest of the line would silently vanish.
    if (line.find('\0') != std::string::npos) {
      fail("the line holds a NUL byte");
      return out;
    }
    // Comments go before the split, so a ';' inside one separates nothing. The NUL check above has
    // already covered the comment's text.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    if (line.find_first_not_of(" \t\r\v\f") == std::string::npos) continue;
    std::vector<ScriptAction> actions;
    std::istringstream parts(line);
    for (std::string part; std::getline(parts, part, ';');) {
      std::string why;
      actions.push_back(ParseAction(part, number, why));
      // "knob 1 0; press BtnDisparo" gives false, then true: the first action of a line starts the
      // frame the others join.
      actions.back().sameFrame = actions.size() > 1;
      if (!why.empty()) {
        fail(why);
        return out;
      }
    }
    if (line.back() == ';') {  // getline drops an empty last part
      fail("an empty action beside ';'");
      return out;
    }
    if (const std::string why = SharedFrameProblem(actions); !why.empty()) {
      fail(why);
      return out;
    }
    out.actions.insert(out.actions.end(), actions.begin(), actions.end());
  }
  return out;
}

std::string ReadScriptFile(const std::string& path, std::string& text) {
  return ReadTextFile(path, text, "the script", kMaxScriptBytes, "a script is a list of timed actions");
}

std::string ReadTextFile(const std::string& path, std::string& text, const char* what, size_t maxBytes,
                         const char* sizeNote) {
  // Pieces are appended as they arrive, so after a failure midway `text` still holds the
  // beginning; the returned message decides.
  text.clear();
  return ReadTextPieces(path, what, maxBytes, sizeNote, [&](std::string_view piece) {
    text.append(piece);
    return true;
  });
}

std::string ReadTextPieces(const std::string& path, const char* what, size_t maxBytes, const char* sizeNote,
                           const std::function<bool(std::string_view piece)>& take, int pipeWaitMs) {
  const std::string it = what;
  auto failed = [&](int error) { return "cannot read " + it + " (" + std::generic_category().message(error) + ")"; };
  // The shift gives whole megabytes: 1 << 20 bytes prints as 1, and a limit below that would print
  // as 0.
  auto tooLarge = [&] { return it + " is larger than " + std::to_string(maxBytes >> 20) + " MB; " + sizeNote; };
  // Looked at before it is opened: opening a device can have effects of its own.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return failed(errno);
  if (S_ISDIR(st.st_mode)) return it + " is a folder, not a file";
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) return it + " is a device, not a file";
  // Without waiting for a writer: a pipe is read as a shell hands it over (a process
  // substitution), and its writer ends it; one nobody writes into is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return failed(errno);
  // Closes the descriptor on every return below; the returned message is built from errno before
  // this close can change it.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // The path may have come to name something else since stat, so the checks are repeated on what
  // was really opened.
  if (::fstat(fd, &st) != 0) return failed(errno);
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) return it + " is a device, not a file";
  if (S_ISREG(st.st_mode) && static_cast<uintmax_t>(st.st_size) > maxBytes) return tooLarge();
  // With no writer, a read would report the end at once and the pipe would pass for an empty file,
  // so poll waits for data or a hang-up first. An interrupted wait starts over in full.
  if (S_ISFIFO(st.st_mode)) {
    pollfd ready{fd, POLLIN, 0};
    int n = 0;
    while ((n = ::poll(&ready, 1, pipeWaitMs)) < 0 && errno == EINTR) {
    }
    if (n < 0) return failed(errno);
    if (n == 0) {
      return "nobody writes into " + it + " (a pipe silent for " + eng::FormatShortest(pipeWaitMs / 1000.0) +
             " s); start its writer first, or give a file";
    }
  }
  // Back to blocking reads: otherwise a writer's pause between two pieces would fail with EAGAIN.
  // The time limit therefore covers only the wait for the first byte.
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) return failed(errno);
  std::array<char, 65536> buffer{};
  size_t total = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed(errno);
    }
    if (n == 0) return {};
    total += static_cast<size_t>(n);
    // Counted while reading because a pipe has no size to check beforehand and a file may grow;
    // the piece that crosses the limit is not handed on.
    if (total > maxBytes) return tooLarge();
    // The view points into `buffer`, which the next read overwrites, so `take` must copy what it
    // keeps. Pieces may end in the middle of a line. Stopping early returns empty, just as
    // reaching the end does.
    if (!take(std::string_view(buffer.data(), static_cast<size_t>(n)))) return {};
  }
}

}  // namespace app
