/*
 * Registers the game's two scenes and lets code outside look at them while they run. Register
 * stores one builder per scene, and each builder declares the settings rules before it builds,
 * from the same table SettingsRules hands to a front end. LookAt reads the scene's name, the state
 * text and the static instances that components publish, then has a Lister append the current
 * screen's controls to the Look it returns. An instance that is not there leaves its field empty
 * or its control out. The shown line and the digest are passed on to the scenes' own code.
 */
#include "game/Game.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "instruments/DisplayPuntos.h"
#include "scenes/Content.h"
#include "scenes/Shown.h"
#include "scenes/StateDigest.h"
#include "scenes/juego/Juego.h"
#include "scenes/titulo/Titulo.h"
#include "screens/CanvasGame.h"
#include "screens/CanvasGameOver.h"
#include "screens/CanvasNexLevel.h"
#include "screens/CanvasStartGame.h"
#include "screens/OndaInicio.h"
#include "screens/Privacidad.h"
#include "screens/Selectores.h"
#include "weapons/DisparoArma.h"
#include "words/Claves.h"
#include "words/Estados.h"

namespace game {

namespace {

// Names the title builder gives the privacy panel's accept button and the console's launch button.
constexpr const char* kAceptar = "btnAceptar";
constexpr const char* kLanzar = "btnLanzar";

// Both scenes read and write progress, so each declares how the store treats it.
void DeclararCrecientes(eng::World& w) {
  for (const auto& [key, rule] : SettingsRules()) w.engine().settings().SetRule(key, rule);
}

// A selector's side within a hundredth of a degree of the angle its handlers set.
bool Near(float a, float b) {
  return std::fabs(a - b) < 0.01f;
}

// The first interactable button on an active object at or under `root`.
const eng::Object* ButtonUnder(const eng::Object& root) {
  // An inactive or gone object rules out its whole subtree, so a button under a hidden frame is
  // not found even if it is interactable itself. The object is tried before its children, and the
  // children in order, depth first.
  if (root.gone() || !root.active()) return nullptr;
  if (auto* b = root.Get<eng::UiButton>(); b && b->interactable) return &root;
  for (const eng::Object* c : root.children()) {
    if (const eng::Object* f = ButtonUnder(*c)) return f;
  }
  return nullptr;
}

// A text that matches no known state gives None, the same as having no state machine; LookAt then
// lists no screen controls but still the cockpit's.
State StateOf(std::string_view text) {
  if (text == estados::StartGame) return State::StartGame;
  if (text == estados::PlayGame) return State::PlayGame;
  if (text == estados::MenuGame) return State::MenuGame;
  if (text == estados::GameOver) return State::GameOver;
  if (text == estados::NexGame) return State::NexGame;
  return State::None;
}

// Appends to a Look it only refers to, so that Look must outlive it.
class Lister {
 public:
  Lister(Look& look, glm::vec2 screen) : look_(look), screen_(screen) {}

  // The control a finger works by touching `touched`: the point is the centre of `touched`, the
  // control the button or joystick at or above it.
  void Add(Does does, const eng::Object* touched, Turned turned = Turned::None) {
    if (!touched) return;
    // The fullest case is a start or game-over screen over the cockpit: selector, Play and
    // Continue, then Aim, Fire and Torpedo, six of the eight places. Raise kMaxControls with any
    // screen that would list more, as the assert is gone in builds with NDEBUG.
    assert(look_.controlCount < Look::kMaxControls);
    Control& c = look_.controls[look_.controlCount++];
    c.does = does;
    c.object = touched;
    // The nearest button or joystick wins, starting with `touched` itself. With none up to the
    // root, the control stays the touched object.
    for (const eng::Object* o = touched; o; o = o->parent()) {
      if (o->Get<eng::UiButton>() || o->Get<eng::Joystick>()) {
        c.object = o;
        break;
      }
    }
    // The point is taken from `touched`, not from the control found above it, so a button pressed
    // at its lamp cap gets the cap's centre.
    c.reachable = eng::ScreenPointOf(*touched, screen_, c.at);
    c.turned = turned;
  }
  // Takes a reference to a component and lists the object that carries it; an empty reference adds
  // nothing, so callers need not test theirs first.
  template <class T>
  void Add(Does does, const eng::Ref<T>& ref, Turned turned = Turned::None) {
    if (ref) Add(does, &ref->object(), turned);
  }

 private:
  Look& look_;
  glm::vec2 screen_;
};

// Only the two resting angles count as a side. At any other angle the selector reads None, and a
// player has to look again before relying on Play or Continue.
Turned SelectorSide(const eng::Object& selector) {
  const float z = selector::AnguloZ(selector);
  return Near(z, selector::k318) ? Turned::OnPlay : Near(z, selector::k42) ? Turned::OnContinue : Turned::None;
}

// LookAt calls this for every scene but "juego", so nothing here may assume the title scene is up:
// each part is looked for and left out when absent.
void TitleControls(eng::World& w, Lister& list) {
  // The privacy panel covers the console until its terms are accepted.
  if (auto* p = w.FindComponent<Privacidad>(); p && p->panelPrivacidad && p->panelPrivacidad->active()) {
    list.Add(Does::Accept, p->panelPrivacidad->FindChild(kAceptar));
    return;
  }
  // Without the dial, LAUNCH is left out too, since its effect depends on where the dial is
  // turned.
  const OndaInicio* title = OndaInicio::instancia;
  if (!title || !title->btnAjustes) return;
  const float z = selector::AnguloZ(*title->btnAjustes);
  list.Add(Does::LaunchDial, title->btnAjustes.get(),
           Near(z, selector::k128)  ? Turned::Armed
           : Near(z, selector::k48) ? Turned::Safe
                                    : Turned::None);
  list.Add(Does::Launch, w.Find(kLanzar));
}

// The cockpit's own controls, under every screen of "juego".
void CockpitControls(Lister& list) {
  // The gun decides for the whole cockpit: while there is none, the joystick is not listed either.
  const DisparoArma* gun = DisparoArma::instancia;
  if (!gun) return;
  if (const CanvasGame* panel = CanvasGame::instancia) list.Add(Does::Aim, panel->Joystick.get());
  // Pressed at their lamp caps, in a corner of each button.
  list.Add(Does::Fire, gun->btnArma);
  list.Add(Does::Torpedo, gun->btnTorpedo);
}

void ScreenControls(State state, Lister& list) {
  // Needs the state machine to exist. LookAt keeps to this by calling only with a state other than
  // None, which it can only have read from that same instance.
  const GameManager& flow = *GameManager::instancia;
  switch (state) {
    case State::StartGame:
      if (const CanvasStartGame* s = CanvasStartGame::instancia) {
        // The selector is tested here because SelectorSide dereferences it before Add could skip
        // an empty one.
        if (s->btnAjustes) list.Add(Does::Selector, s->btnAjustes.get(), SelectorSide(*s->btnAjustes));
        list.Add(Does::Play, s->btnPlay);
        list.Add(Does::Continue, s->btnContinua);
      }
      break;
    case State::GameOver:
      if (const CanvasGameOver* g = CanvasGameOver::instancia) {
        if (g->btnAjustes) list.Add(Does::Selector, g->btnAjustes.get(), SelectorSide(*g->btnAjustes));
        list.Add(Does::Play, g->btnPlay);
        list.Add(Does::Continue, g->btnContinua);
      }
      break;
    case State::NexGame:
      // The next level's Play is the button under its frame that takes a press now.
      if (const CanvasNexLevel* n = CanvasNexLevel::instancia; n && n->btnPlay) {
        list.Add(Does::Play, ButtonUnder(n->btnPlay->object()));
      }
      break;
    case State::PlayGame:
      // The same button as in MenuGame below; only the state tells whether a press opens the menu
      // or closes it.
      list.Add(Does::Settings, flow.btnAjustes.get());
      break;
    case State::MenuGame:
      list.Add(Does::Close, flow.btnAjustes.get());
      break;
    case State::None:
      break;
  }
}

}  // namespace

// ---- Setting up ----

void Register(eng::SceneRegistry& registry, Setup setup) {
  // Each builder keeps its own part of the setup and passes it on without moving it out, so a
  // scene can be built again with the same values.
  registry.Add(kTitulo, [version = std::move(setup.version)](eng::World& world) {
    DeclararCrecientes(world);
    BuildTitulo(world, version);
  });
  registry.Add(kJuego, [ads = std::move(setup.adsConfig), today = std::move(setup.today)](eng::World& world) {
    DeclararCrecientes(world);
    BuildJuego(world, ads, today);
  });
}

const char* FirstScene() {
  return kTitulo;
}

eng::ContentList Content() {
  return scenes::Content();
}

eng::SettingsStore::Rules SettingsRules() {
  eng::SettingsStore::Rules rules;
  for (const char* clave : claves::kTodas) rules[clave] = {};
  // Must come after the plain rules: a growing key that is also in kTodas has its default
  // overwritten here by its range and the growing flag. The other way round, the default would
  // wipe them out.
  for (const claves::Regla& r : claves::kCrecientes) rules[r.clave] = {r.minimo, r.maximo, true};
  return rules;
}

Controls ControlTable() {
  // Names given to the fire, torpedo and settings buttons by the weapons and flow builders.
  return {"BtnDisparo", "BtnTorpedo", "BtnAjustes", claves::SaveControl};
}

// ---- What the screen shows, and the state ----

std::string ShownLine(eng::Engine& engine) {
  if (!engine.hasWorld()) return "shown: nothing";
  return scenes::ShownLine(scenes::ReadShown(engine.world()));
}

// Zero or a negative interval means never. A positive one shorter than a microsecond is raised to
// 1, so that it is not taken for never. The first due time is one whole interval after the start,
// not the start itself.
ShowEvery::ShowEvery(double seconds) : every_(seconds > 0.0 ? std::max<long long>(1, eng::ToMicros(seconds)) : 0) {
  next_ = every_;
}

bool ShowEvery::Due(const eng::Engine& engine) {
  const long long now = engine.clock().now;
  if (every_ == 0 || now < next_) return false;
  // Jumps to the first multiple of the interval after now, so times passed within one frame give a
  // single true. With 2 s (2000000) and now at 7100000, 7100000 / 2000000 is 3, and the next time
  // is 4 * 2000000 = 8000000. The test above has already returned for an interval of 0, which
  // could not be divided by.
  next_ = (now / every_ + 1) * every_;
  return true;
}

eng::Digest StateDigest(eng::Engine& engine) {
  return scenes::StateDigest(engine);
}

// ---- Looking at the game ----

const char* Name(Does does) {
  switch (does) {
    case Does::Accept:
      return "accept";
    case Does::LaunchDial:
      return "launch dial";
    case Does::Launch:
      return "launch";
    case Does::Selector:
      return "selector";
    case Does::Play:
      return "play";
    case Does::Continue:
      return "continue";
    case Does::Aim:
      return "aim";
    case Does::Fire:
      return "fire";
    case Does::Torpedo:
      return "torpedo";
    case Does::Settings:
      return "settings";
    case Does::Close:
      return "close";
  }
  return "?";
}

// The pointer goes into this Look's own array: it lasts as long as the Look, and a copy needs its
// own search. Null means the screen does not list such a control.
const Control* Look::Find(Does does) const {
  for (std::size_t i = 0; i < controlCount; ++i) {
    if (controls[i].does == does) return &controls[i];
  }
  return nullptr;
}

Look LookAt(eng::Engine& engine, LookParts parts) {
  Look look;
  // Read before the test for a world, because progress comes from the settings store and is there
  // even when no scene is.
  if (parts.progress) {
    look.banked = engine.settings().GetInt(claves::SavePuntos);
    look.levelReached = engine.settings().GetInt(claves::SaveNivel);
  }
  if (!engine.hasWorld()) return look;
  eng::World& w = engine.world();
  const std::string& scene = w.sceneName();
  look.scene = scene == kJuego ? Scene::Game : scene == kTitulo ? Scene::Title : Scene::Other;
  if (look.scene == Scene::Game) {
    // These stay empty, rather than 0, while their component is missing, so a caller can tell no
    // counter from a score of 0.
    if (DisplayPuntos::instancia) look.score = DisplayPuntos::instancia->puntuacion;
    if (GameController::instancia) look.level = GameController::instancia->nivel;
    if (DisparoArma::instancia) look.bullets = DisparoArma::instancia->balas;
    if (GameManager::instancia) look.state = StateOf(GameManager::instancia->gameState);
  }
  if (!parts.controls) return look;
  Lister list(look, engine.input().screenSize());
  if (look.scene != Scene::Game) {
    TitleControls(w, list);
  } else {
    // Screen controls go in first and the cockpit's after them, whatever the state.
    if (look.state != State::None) ScreenControls(look.state, list);
    CockpitControls(list);
  }
  return look;
}

}  // namespace game
