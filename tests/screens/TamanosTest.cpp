// The layouts at the size a player sees them: a window of the usual sizes is laid out exactly as
// the reference, a phone's screen gets the arrangements made for taller words and larger fingers,
// a name too long for its plate gives way to its short form, and the game over's lines wait while
// a beaten record's badge flies over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "game/Game.h"
#include "instruments/DisplayPuntos.h"
#include "platform/headless/HeadlessRunner.h"
#include "screens/CanvasGameOver.h"
#include "screens/Pantallas.h"

namespace {

// Where everything of a scene stands after its first second on a screen of `screen` pixels at
// `pixels` a point: every object's place, every rectangle's size, every 3D text's size and words.
struct Placed {
  std::string name;
  glm::vec3 at;
  glm::vec2 size{0.0f};
  float letters = 0.0f;
  std::string words;
  bool operator==(const Placed& o) const {
    return name == o.name && at == o.at && size == o.size && letters == o.letters && words == o.words;
  }
};

std::vector<Placed> LaidOut(const char* scene, glm::vec2 screen, float pixels) {
  eng::Engine engine;
  engine.log().SetEcho(false);
  game::Register(engine.scenes());
  engine.input().SetScreenSize(screen);
  engine.input().SetPixelsPerPoint(pixels);
  headless::HeadlessRunner runner(engine, 0.02);
  EXPECT_TRUE(engine.LoadScene(scene));
  runner.Advance(1.0);
  std::vector<Placed> out;
  for (const auto& o : engine.world().objects()) {
    if (o->gone()) continue;
    Placed p{o->name(), o->localPosition()};
    if (const auto* r = o->Get<eng::RectBox>()) p.size = r->size;
    if (const auto* t = o->Get<eng::Text3D>()) {
      p.letters = t->size;
      p.words = t->text;
    }
    out.push_back(p);
  }
  return out;
}

struct Screen {
  const char* name;
  glm::vec2 pixels;
  float perPoint;
};

// Windows of 1280x720 and up count their pixels as points: the least line is 18 reference pixels
// or less, under every size the layouts were made for.
TEST(Tamanos, AWindowOfTheUsualSizesIsLaidOutExactlyAsTheReference) {
  for (const char* scene : {"titulo", "juego"}) {
    const std::vector<Placed> reference = LaidOut(scene, {1920, 1080}, 1.0f);
    for (const Screen s : {Screen{"1280x720", {1280, 720}, 1.0f}, Screen{"2560x1440 at 2", {2560, 1440}, 2.0f}}) {
      const std::vector<Placed> window = LaidOut(scene, s.pixels, s.perPoint);
      ASSERT_EQ(window.size(), reference.size()) << scene << " " << s.name;
      for (size_t i = 0; i < window.size(); ++i)
        EXPECT_TRUE(window[i] == reference[i]) << scene << " " << s.name << ": " << reference[i].name << " moved";
    }
  }
}

TEST(Tamanos, APhonesScreenGetsTheArrangementsForTallerWordsAndLargerFingers) {
  const std::vector<Placed> reference = LaidOut("juego", {1920, 1080}, 1.0f);
  const std::vector<Placed> phone = LaidOut("juego", {1280, 720}, 2.0f);  // a 640x360 phone
  ASSERT_EQ(phone.size(), reference.size());
  std::vector<std::string> moved;
  for (size_t i = 0; i < phone.size(); ++i)
    if (!(phone[i] == reference[i])) moved.push_back(phone[i].name);
  for (const char* name : {"TarjetaControles", "TarjetaMejores", "BtnAjustes", "RotuloAjustes", "RotuloTarget",
                           "CamaraTablero", "Rotulo"}) {
    EXPECT_NE(std::find(moved.begin(), moved.end(), name), moved.end()) << name << " stays as at the reference";
  }
}

TEST(Tamanos, ANameTooLongForItsPlateAtAPhonesSizeGivesWayToItsShortForm) {
  const auto name = [](glm::vec2 screen, float pixels) {
    for (const Placed& p : LaidOut("juego", screen, pixels))
      if (p.words == "AIRCRAFT" || p.words == "PLANES") return p.words;
    return std::string("none");
  };
  EXPECT_EQ(name({1280, 720}, 1.0f), "AIRCRAFT");
  EXPECT_EQ(name({1280, 720}, 2.0f), "PLANES");     // 640x360 at 2
  EXPECT_EQ(name({1923, 1082}, 2.625f), "PLANES");  // 915x412 at 2.625
}

class GameOverLines : public Pantallas {};

TEST_F(GameOverLines, WaitWhileABeatenRecordsBadgeFliesOverThem) {
  Load();
  GameController::instancia->PlayInfo();
  DisplayPuntos::instancia->puntuacion = DisplayPuntos::instancia->prePuntuacion = 800;  // over the record of 0
  GameController::instancia->PlayGameInterticial();
  Advance(6.0);
  for (int i = 0; i < 60 * 50 && Estado() != estados::GameOver; ++i) runner.Frame();
  ASSERT_EQ(Estado(), estados::GameOver);
  Advance(1.0);  // the results are shown, the sign with the new record's badge is out
  const CanvasGameOver* over = CanvasGameOver::instancia;
  ASSERT_TRUE(over->newPoins->enabled);
  EXPECT_FALSE(Text("AvisoPuntosPerdidos").enabled);
  EXPECT_FALSE(Text("AvisoMejores").enabled);
  for (int i = 0; i < 60 * 10 && over->newPoins->enabled; ++i) runner.Frame();
  ASSERT_FALSE(over->newPoins->enabled) << "the badge reached the record";
  runner.Frame();
  EXPECT_TRUE(Text("AvisoPuntosPerdidos").enabled);
  EXPECT_TRUE(Text("AvisoMejores").enabled);
  EXPECT_EQ(Text("AvisoMejores").text, "THIS GAME IS No. 1 OF YOUR TEN BEST");
}

}  // namespace
