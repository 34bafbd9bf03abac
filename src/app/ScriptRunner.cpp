#include "app/ScriptRunner.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "host/FrameSource.h"
#include "platform/headless/HeadlessRunner.h"

namespace app {

namespace {

using Kind = ScriptAction::Kind;

eng::Object* FindControl(eng::World& w, const std::string& name) {
  eng::Object* any = nullptr;
  for (const auto& o : w.objects()) {
    if (o->gone() || o->name() != name) continue;
    if (o->active()) return o.get();
    if (!any) any = o.get();
  }
  return any;  // a hidden one: the run stops, saying it is not on the screen
}

glm::vec2 ToScreen(host::Player& r, glm::vec2 reference) {
  return reference * (r.engine().input().screenSize() / eng::kReferenceSize);
}

}  // namespace

namespace {

constexpr int kPressFinger = 40, kKnobFinger = 41, kFirstTapFinger = 100;

// The fingers a script holds: one for the knob, one for each pressed control.
class Hands {
 public:
  int Press(const std::string& control) {
    int id = kPressFinger;
    while (Taken(id)) id = id == kPressFinger ? kKnobFinger + 1 : id + 1;
    pressed_.emplace_back(control, id);
    return id;
  }
  // The finger on `control`, let go of; -1: none holds it.
  int Release(const std::string& control) {
    auto it = std::find_if(pressed_.begin(), pressed_.end(), [&](const auto& p) { return p.first == control; });
    if (it == pressed_.end()) return -1;
    const int id = it->second;
    pressed_.erase(it);
    return id;
  }
  int Pressing(const std::string& control) const {
    auto it = std::find_if(pressed_.begin(), pressed_.end(), [&](const auto& p) { return p.first == control; });
    return it == pressed_.end() ? -1 : it->second;
  }

 private:
  bool Taken(int id) const {
    return std::any_of(pressed_.begin(), pressed_.end(), [id](const auto& p) { return p.second == id; });
  }
  std::vector<std::pair<std::string, int>> pressed_;
};

// A tap's finger: the first not down.
int FreeFinger(const eng::Fingers& held, int from) {
  int id = from;
  while (held.down(id)) ++id;
  return id;
}

}  // namespace

namespace {

// What one line's actions do between frames: `frame` is set when the line needs its frame, `then`
// holds what follows in the next (a lift, a slide of the knob).
struct LineWork {
  host::Player& r;
  Hands& hands;
  bool frame = false;
  std::vector<std::function<void()>> then;
};

// A finger on a control: a tap, a press, or a call of its click handlers. Empty, or what went wrong.
std::string OnControl(LineWork& w, const ScriptAction& a) {
  host::Player& r = w.r;
  eng::Engine& e = r.engine();
  eng::Object* c = FindControl(e.world(), a.name);
  if (!c) return "there is no control named '" + eng::Shown(a.name) + "'";
  if (a.kind == Kind::Call) {
    auto* b = c->Get<eng::UiButton>();
    if (!b) return "'" + eng::Shown(a.name) + "' is not a button";
    for (auto& h : b->clicked) h();
    w.frame = true;
    return {};
  }
  glm::vec2 at;
  if (!eng::ScreenPointOf(*c, e.input().screenSize(), at)) {
    return "'" + eng::Shown(a.name) + "' is not on the screen (hidden, or moved off it), so no finger can reach it";
  }
  w.frame = true;
  if (a.kind == Kind::Tap) {
    const int id = FreeFinger(r.fingers(), kFirstTapFinger);
    r.TouchDown(id, at);
    w.then.push_back([&r, id] { r.TouchUp(id); });
  } else if (w.hands.Pressing(a.name) < 0) {
    r.TouchDown(w.hands.Press(a.name), at);
  }
  return {};
}

// The joystick's knob dragged to a deflection, or let go.
std::string OnKnob(LineWork& w, const ScriptAction& a) {
  host::Player& r = w.r;
  eng::Engine& e = r.engine();
  eng::Joystick* stick = e.world().FindComponent<eng::Joystick>();
  if (!stick) return "this scene has no joystick";
  w.frame = true;
  if (a.kind == Kind::KnobRelease) {
    r.TouchUp(kKnobFinger);
    return {};
  }
  glm::vec2 at;
  if (!eng::ScreenPointOf(stick->object(), e.input().screenSize(), at)) return "the joystick is not on the screen";
  const glm::vec2 to = at + ToScreen(r, glm::vec2(a.value) * stick->range);
  if (stick->dragging()) {
    r.TouchMove(kKnobFinger, to);
  } else {
    // A thumb lands on the base first, then slides.
    r.TouchDown(kKnobFinger, at);
    w.then.push_back([&r, to] { r.TouchMove(kKnobFinger, to); });
  }
  return {};
}

// Any action but the waits, which take frames of their own. Empty, or what went wrong.
std::string OnAction(LineWork& w, const ScriptAction& a, const ShowLine& show) {
  host::Player& r = w.r;
  eng::Engine& e = r.engine();
  switch (a.kind) {
    case Kind::Wait:
    case Kind::At:
      return {};
    case Kind::Show:
      // Between frames, as the picture of the last one stands: the front end's line, not the
      // game's, so a recording holds none of it.
      if (!show) return "'show' reads the game's screen, and this run has none to read";
      e.log().Write(show());
      return {};
    case Kind::Scene:
      if (!e.LoadScene(a.name)) return "there is no scene named '" + eng::Shown(a.name) + "'";
      w.frame = true;
      return {};
    case Kind::Back:
      r.PressBack();
      w.frame = true;
      return {};
    case Kind::Tilt:
      r.SetTilt(a.value);
      return {};
    case Kind::Touch: {
      const int id = FreeFinger(r.fingers(), kFirstTapFinger);
      if (!r.TouchDown(id, ToScreen(r, glm::vec2(a.value)))) {
        return "that point is off the screen (x 0..1920, y 0..1080), so no finger can touch it";
      }
      w.frame = true;
      w.then.push_back([&r, id] { r.TouchUp(id); });
      return {};
    }
    case Kind::Tap:
    case Kind::Press:
    case Kind::Call:
      return OnControl(w, a);
    case Kind::Release: {
      const int id = w.hands.Release(a.name);
      if (id < 0) return "'" + eng::Shown(a.name) + "' is not held (press it first)";
      r.TouchUp(id);
      w.frame = true;
      return {};
    }
    case Kind::Knob:
    case Kind::KnobRelease:
      return OnKnob(w, a);
  }
  return {};
}

}  // namespace

host::Task<std::string> PlayScript(host::Player& r, const std::vector<ScriptAction>& actions, double until,
                                   const ShowLine& show) {
  eng::Engine& e = r.engine();
  Hands hands;
  for (size_t next = 0; next < actions.size();) {
    // The actions of one line: their first parts in one frame, what follows (a lift, a slide of
    // the knob) in the next.
    size_t end = next + 1;
    while (end < actions.size() && actions[end].sameFrame) ++end;
    if (e.clock().sinceStart() >= until) co_return std::string{};
    // A game that quit (a picture taken, the window closed) still shows its last frame.
    if (e.quitRequested() && actions[next].kind != Kind::Show) co_return std::string{};
    LineWork work{r, hands};
    for (size_t i = next; i < end; ++i) {
      const ScriptAction& a = actions[i];
      if (a.kind == Kind::Wait) {
        co_await r.FramesUntil(std::min(until, e.clock().sinceStart() + a.value.x));
      } else if (a.kind == Kind::At) {
        co_await r.FramesUntil(std::min(until, static_cast<double>(a.value.x)));
      } else if (const std::string why = OnAction(work, a, show); !why.empty()) {
        co_return "line " + std::to_string(a.line) + ": " + why;
      }
    }
    if (work.frame) co_await r.Frame();
    for (auto& step : work.then) step();
    if (!work.then.empty()) co_await r.Frame();
    next = end;
  }
  co_return std::string{};
}

std::string RunScript(headless::HeadlessRunner& runner, const std::vector<ScriptAction>& actions, double until,
                      const ShowLine& show) {
  host::Player player(runner);
  host::Task<std::string> task = PlayScript(player, actions, until, show);
  host::Resume(task.handle());  // its frames run where it awaits them: it runs to its end here
  return task.Result();
}

}  // namespace app
