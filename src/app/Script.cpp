#include "app/Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"

namespace app {

namespace {

using Kind = ScriptAction::Kind;

// A decimal number a float holds (nan, inf and anything beyond a float are not numbers of a
// script: its actions keep floats).
bool Number(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && std::isfinite(out) && std::abs(out) <= FLT_MAX;
}

// Tilts are accelerometer readings in units of gravity; phones report up to 16 g.
constexpr double kMaxTilt = 16;

// Why the numbers of an action are out of bounds, or empty when they are fine.
std::string OutOfBounds(Kind kind, const double (&v)[3]) {
  switch (kind) {
    case Kind::Wait:
    case Kind::At:
      if (v[0] < 0) return "time cannot be negative";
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

struct Verb {
  const char* word;
  Kind kind;
  int numbers;  // how many numbers follow
  bool named;   // a name follows
  const char* usage;
};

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
};

eng::Object* FindControl(eng::World& w, const std::string& name) {
  eng::Object* any = nullptr;
  for (const auto& o : w.objects()) {
    if (o->gone() || o->name() != name) continue;
    if (o->active()) return o.get();
    if (!any) any = o.get();
  }
  return any;  // a hidden one: the run stops, saying it is not on the screen
}

glm::vec2 ToScreen(headless::HeadlessRunner& r, glm::vec2 reference) {
  return reference * (r.engine().input().screenSize() / eng::kReferenceSize);
}

}  // namespace

ScriptParse ParseScript(const std::string& text) {
  ScriptParse out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    auto fail = [&](const std::string& why) {
      out.error = "line " + std::to_string(number) + ": " + why;
      out.actions.clear();
    };
    // Cut at a NUL, the rest of the line would silently vanish.
    if (line.find('\0') != std::string::npos) {
      fail("the line holds a NUL byte");
      return out;
    }
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    const Verb* verb = nullptr;
    for (const Verb& v : kVerbs) {
      if (w[0] == v.word) verb = &v;
    }
    if (!verb) {
      fail("unknown action '" + w[0] +
           "' (actions: wait, at, tap, press, release, knob, tilt, touch, back, scene, call)");
      return out;
    }
    ScriptAction a{verb->kind, number, {}, glm::vec3(0)};
    if (verb->kind == Kind::Knob && w.size() == 2 && w[1] == "release") {
      a.kind = Kind::KnobRelease;
      out.actions.push_back(a);
      continue;
    }
    const size_t want = 1 + (verb->named ? 1 : 0) + static_cast<size_t>(verb->numbers);
    if (w.size() != want) {
      fail("expected '" + std::string(verb->usage) + "'");
      return out;
    }
    if (verb->named) a.name = w[1];
    double v[3] = {0, 0, 0};
    for (int i = 0; i < verb->numbers; ++i) {
      if (!Number(w[1 + static_cast<size_t>(i)], v[i])) {
        fail("'" + w[1 + static_cast<size_t>(i)] + "' is not a number; expected '" + verb->usage + "'");
        return out;
      }
    }
    if (const std::string why = OutOfBounds(a.kind, v); !why.empty()) {
      fail(why);
      return out;
    }
    a.value = glm::vec3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
    out.actions.push_back(a);
  }
  return out;
}

std::string ReadScriptFile(const std::string& path, std::string& text) {
  auto failed = [](int error) { return "cannot read the script (" + std::generic_category().message(error) + ")"; };
  // Looked at before it is opened: opening a device can have effects of its own.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return failed(errno);
  if (S_ISDIR(st.st_mode)) return "the script is a folder, not a file";
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) return "the script is a device, not a file";
  // A pipe is read as a shell hands it over (a process substitution); its writer ends it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return failed(errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &st) != 0) return failed(errno);
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) return "the script is a device, not a file";
  text.clear();
  std::array<char, 16384> buffer{};
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed(errno);
    }
    if (n == 0) return {};
    text.append(buffer.data(), static_cast<size_t>(n));
    if (text.size() > kMaxScriptBytes) return "the script is larger than 1 MB; a script is a list of timed actions";
  }
}

std::string RunScript(headless::HeadlessRunner& r, const std::vector<ScriptAction>& actions, double until) {
  eng::Engine& e = r.engine();
  constexpr int kPressFinger = 40, kKnobFinger = 41;
  for (const ScriptAction& a : actions) {
    const std::string where = "line " + std::to_string(a.line) + ": ";
    if (e.quitRequested() || e.clock().sinceStart() >= until) return {};
    switch (a.kind) {
      case Kind::Wait:
        r.FramesUntil(std::min(until, e.clock().sinceStart() + a.value.x));
        break;
      case Kind::At:
        r.FramesUntil(std::min(until, static_cast<double>(a.value.x)));
        break;
      case Kind::Scene:
        if (!e.LoadScene(a.name)) return where + "there is no scene named '" + a.name + "'";
        r.Frame();
        break;
      case Kind::Back:
        r.PressBack();
        r.Frame();
        break;
      case Kind::Tilt:
        r.SetTilt(a.value);
        break;
      case Kind::Touch:
        if (!r.Tap(ToScreen(r, glm::vec2(a.value)))) {
          return where + "that point is off the screen (x 0..1920, y 0..1080), so no finger can touch it";
        }
        break;
      case Kind::Tap:
      case Kind::Press:
      case Kind::Call: {
        eng::Object* c = FindControl(e.world(), a.name);
        if (!c) return where + "there is no control named '" + a.name + "'";
        if (a.kind == Kind::Call) {
          auto* b = c->Get<eng::UiButton>();
          if (!b) return where + "'" + a.name + "' is not a button";
          for (auto& h : b->clicked) h();
          r.Frame();
          break;
        }
        glm::vec2 at;
        if (!eng::ScreenPointOf(*c, e.input().screenSize(), at)) {
          return where + "'" + a.name + "' is not on the screen (hidden, or moved off it), so no finger can reach it";
        }
        if (a.kind == Kind::Tap) {
          r.Tap(at);
        } else {
          r.TouchDown(kPressFinger, at);
          r.Frame();
        }
        break;
      }
      case Kind::Release:
        r.TouchUp(kPressFinger);
        r.Frame();
        break;
      case Kind::Knob:
      case Kind::KnobRelease: {
        eng::Joystick* stick = e.world().FindComponent<eng::Joystick>();
        if (!stick) return where + "this scene has no joystick";
        if (a.kind == Kind::KnobRelease) {
          r.TouchUp(kKnobFinger);
          r.Frame();
          break;
        }
        glm::vec2 at;
        if (!eng::ScreenPointOf(stick->object(), e.input().screenSize(), at)) {
          return where + "the joystick is not on the screen";
        }
        if (!stick->dragging()) {
          r.TouchDown(kKnobFinger, at);
          r.Frame();
        }
        const glm::vec2 offset = glm::vec2(a.value) * stick->range;
        r.TouchMove(kKnobFinger, at + ToScreen(r, offset));
        r.Frame();
        break;
      }
    }
  }
  return {};
}

}  // namespace app
