#include <gtest/gtest.h>

#include "screens/CanvasNexLevel.h"
#include "screens/Pantallas.h"

namespace {

class NextLevelScreen : public Pantallas {
 protected:
  CanvasNexLevel& screen() { return *CanvasNexLevel::instancia; }
  eng::UiButton& play() { return *Obj("btnPlayNext").Get<eng::UiButton>(); }
  eng::UiImage& playImage() { return *Obj("btnPlayNext").Get<eng::UiImage>(); }
  // What the clock does at the end of a level, in its order, within one frame.
  void EndOfLevel(const std::string& left, const std::string& base, const std::string& sum) {
    GameController::instancia->tiempo = sum;
    screen().SumaPuntos(left);
    screen().TiempoAnterior(base);
    screen().InfoTargets(sum, "2", "1", "3");
  }
  // Frames until the time left arrives on the allowance; the seconds it took.
  double UntilArrival(double limit = 20.0) {
    const eng::Micros t0 = engine.clock().now;
    while (!Logged("LLegado") && engine.clock().now - t0 < eng::ToMicros(limit)) runner.Frame();
    return eng::ToSeconds(engine.clock().now - t0);
  }
};

TEST_F(NextLevelScreen, BaseAllowanceIsFilledToFourDigits) {
  Load();
  struct Caso {
    const char* valor;
    const char* texto;
  };
  for (const Caso c : {Caso{"40", "0040"}, Caso{"7", "0007"}, Caso{"350", "0350"}, Caso{"12345", "12345"}}) {
    screen().TiempoAnterior(c.valor);
    EXPECT_EQ(Text("InfoTiempoNext").text, c.texto) << c.valor;
  }
  Text("InfoTiempoNext").color = {1.0f, 0.0f, 0.0f, 1.0f};
  screen().InfoTargets("9999", "4", "2", "6");
  EXPECT_EQ(Text("InfoTiempoNext").text, "12345");  // its time argument is not used
  EXPECT_EQ(Text("InfoTiempoNext").color, glm::vec4(1.0f));
  EXPECT_EQ(Text("InfoBarcosNext").text, "4");
  EXPECT_EQ(Text("InfoAvionesNext").text, "2");
  EXPECT_EQ(Text("InfoLevelNext").text, "6");
}

TEST_F(NextLevelScreen, TimeLeftSlidesOntoTheAllowanceAndOnlyThenUnlocksPlay) {
  Load();
  EXPECT_FALSE(playImage().raycastTarget);
  EXPECT_FALSE(Obj("TexSuma").Get<eng::UiText>()->enabled);
  GameManager::instancia->NexGame();  // the canvas as the state machine shows it
  engine.audio().ClearRecord();
  EndOfLevel("0012", "45", "0057");
  EXPECT_TRUE(Logged("SumarPuntosNext: 0012"));
  EXPECT_FALSE(play().interactable);
  EXPECT_EQ(Text("InfoTiempoNext").text, "0045");

  Advance(6.9);  // shown however long: Play takes no press before the arrival
  Tap("btnPlayNext");
  Tap("btnPlayNext");
  EXPECT_EQ(Publicidad(), 0);
  EXPECT_EQ(Estado(), estados::NexGame);
  EXPECT_FALSE(Obj("TexSuma").Get<eng::UiText>()->enabled);

  Advance(0.12);  // 7 s: the label appears at its target, 9 behind it, and runs with its sound
  eng::UiText& suma = Text("TexSuma");
  EXPECT_TRUE(suma.enabled);
  EXPECT_EQ(suma.text, "0012");
  EXPECT_EQ(Plays("tick"), 1);
  EXPECT_TRUE(suma.object().Get<eng::AudioSource>()->loop);

  const double slide = UntilArrival();
  ASSERT_TRUE(Logged("LLegado"));
  EXPECT_GT(slide, 1.0);  // 0.3 world units a second over the laid-out distance
  EXPECT_LT(slide, 3.0);
  EXPECT_FALSE(suma.enabled);
  EXPECT_TRUE(play().interactable);
  EXPECT_TRUE(playImage().raycastTarget);
  EXPECT_EQ(Text("InfoTiempoNext").text, "0057");
  EXPECT_EQ(Text("InfoTiempoNext").color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_TRUE(Logged("infoTiempoNext: 0057"));
  EXPECT_EQ(Plays("reward"), 1);
  EXPECT_FALSE(suma.object().Get<eng::AudioSource>()->loop);

  // Now Play goes through the handshake to the countdown, and only once.
  Tap("btnPlayNext");
  EXPECT_EQ(Publicidad(), 2);
  Tap("btnPlayNext");
  EXPECT_EQ(Estado(), estados::PlayGame);
  EXPECT_EQ(engine.log().Count("Continua2"), 1);
  EXPECT_EQ(engine.log().Count("Continua7"), 1);
  Tap("btnPlayNext");  // still live until the canvas goes; the level is not started again
  EXPECT_EQ(engine.log().Count("Continua2"), 1);
}

TEST_F(NextLevelScreen, EffectsOffSlidesInSilenceAndNoTimeLeftStillSlides) {
  settings().SetInt("SaveFx", 1);
  Load();
  engine.audio().ClearRecord();
  EndOfLevel("0000", "40", "0040");
  Advance(7.02);
  EXPECT_EQ(Text("TexSuma").text, "0000");
  UntilArrival();
  ASSERT_TRUE(Logged("LLegado"));
  EXPECT_EQ(Text("InfoTiempoNext").text, "0040");
  EXPECT_EQ(Plays("tick") + Plays("reward"), 0);
}

}  // namespace
