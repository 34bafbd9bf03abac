// What the screens tell and show a player beyond the game's own rules: the controls card, the word
// after a start press, hints in play, the marks of switches and selectors, leaving from the settings
// menu, and the fullscreen switch.
#include <gtest/gtest.h>

#include "engine/Display.h"
#include "instruments/BalasCount.h"
#include "screens/MarcasSelector.h"
#include "screens/Pantallas.h"
#include "screens/TarjetaControles.h"
#include "weapons/DisparoArma.h"

namespace {

class Guia : public Pantallas {
 protected:
  bool Visible(const std::string& name) { return Obj(name).active(); }
  bool TextoVisible(const std::string& name) { return Obj(name).active() && Text(name).enabled; }
  // Play entered from the start screen's handlers, the clock counting.
  void Jugar() {
    GameController::instancia->PlayInfo();
    GameController::instancia->PlayGameInterticial();
    Advance(6.0);
    ASSERT_EQ(Estado(), estados::PlayGame);
  }
  void AbrirMenu() {
    Tap("BtnAjustes");
    Advance(1.0);
    ASSERT_EQ(Estado(), estados::MenuGame);
  }
};

TEST_F(Guia, TheControlsCardOpensByItselfOnlyTheFirstTime) {
  Load();
  EXPECT_TRUE(Visible("TarjetaControles"));
  Tap("btnCerrarControles");
  EXPECT_FALSE(Visible("TarjetaControles"));
  Tap("btnControlesStart");  // its button opens it again
  EXPECT_TRUE(Visible("TarjetaControles"));
  Tap("btnControlesStart");
  EXPECT_FALSE(Visible("TarjetaControles"));
  Load();  // the next time the game screen is shown
  EXPECT_FALSE(Visible("TarjetaControles"));
}

// The card takes no touch but its close button's: the start lamps under it work, and once play
// starts the card goes.
TEST_F(Guia, TheCardLeavesTheStartLampsInReachAndGoesWhenPlayStarts) {
  Load();
  ASSERT_TRUE(Visible("TarjetaControles"));
  Tap("btnPlayStart");
  Advance(0.2);
  Tap("btnPlayStart");
  EXPECT_EQ(Estado(), estados::PlayGame);
  Advance(0.1);
  EXPECT_FALSE(Visible("TarjetaControles"));
}

TEST_F(Guia, AStartPressThatOnlyAsksForTheAdvertisementSaysToPressAgain) {
  Load();
  Tap("btnCerrarControles");
  Tap("btnPlayStart");
  EXPECT_EQ(Estado(), estados::StartGame) << "the first press only asks for the advertisement";
  EXPECT_TRUE(TextoVisible("AvisobtnPlayStart"));
  EXPECT_EQ(Text("AvisobtnPlayStart").text, "PRESS AGAIN TO START");
  Advance(0.2);
  Tap("btnPlayStart");  // the second press starts, as ever
  EXPECT_EQ(Estado(), estados::PlayGame);
  EXPECT_FALSE(Text("AvisobtnPlayStart").enabled);
}

TEST_F(Guia, AnUnlitLampSaysToTurnTheSelectorFirst) {
  Load();
  Tap("btnCerrarControles");
  Tap("btnContinuaStart");  // Play is armed: the Continue lamp is red
  EXPECT_EQ(Text("AvisobtnContinuaStart").text, "TURN THE SELECTOR TO THIS ONE FIRST");
  EXPECT_TRUE(TextoVisible("AvisobtnContinuaStart"));
  Advance(5.0);
  EXPECT_FALSE(Text("AvisobtnContinuaStart").enabled) << "the word goes after a few seconds";
}

TEST_F(Guia, TheReloadHintComesOnceWhenTheMagazineFirstRunsDry) {
  Load();
  Jugar();
  EXPECT_FALSE(Visible("Pista"));
  DisparoArma::instancia->balas = 0;
  Advance(0.3);
  EXPECT_TRUE(Visible("Pista"));
  EXPECT_NE(Text("Pista").text.find("reloads"), std::string::npos);
  EXPECT_EQ(settings().GetInt("PistaRecarga"), 1);
  Advance(7.0);
  EXPECT_FALSE(Visible("Pista"));
  DisparoArma::instancia->balas = 0;
  Advance(1.0);
  EXPECT_FALSE(Visible("Pista")) << "given once";
}

TEST_F(Guia, TheBombHintComesWithTheFirstBombOrEnemyTorpedo) {
  Load();
  Jugar();
  Advance(1.0);
  EXPECT_FALSE(Visible("Pista"));
  world().Create("BombaDePrueba").SetTag("enemigo");
  Advance(0.3);
  EXPECT_TRUE(Visible("Pista"));
  EXPECT_NE(Text("Pista").text.find("TAP BOMBS"), std::string::npos);
  EXPECT_EQ(settings().GetInt("PistaBombas"), 1);
}

// ON and OFF round each sound switch: the one it stands at is lit.
TEST_F(Guia, SwitchMarksShowWhereEachSwitchStands) {
  Load();
  const auto encendida = [&](const char* marca) { return Text(marca).color.w > 0.95f; };
  EXPECT_TRUE(encendida("MarcabtnFxON"));
  EXPECT_FALSE(encendida("MarcabtnFxOFF"));
  Click("btnFx");
  Advance(0.05);
  EXPECT_FALSE(encendida("MarcabtnFxON"));
  EXPECT_TRUE(encendida("MarcabtnFxOFF"));
}

TEST_F(Guia, TheSettingsMenuSaysPaused) {
  Load();
  Jugar();
  AbrirMenu();
  EXPECT_EQ(Text("RotuloPausa").text, "PAUSED");
  EXPECT_TRUE(Obj("RotuloPausa").active());
}

// EXIT asks first; STAY goes back to the menu, LEAVE to the title scene. The program goes on.
TEST_F(Guia, ExitAsksThenLeavesForTheTitle) {
  Load();
  Jugar();
  AbrirMenu();
  EXPECT_FALSE(Visible("ConfirmaSalida"));
  Tap("btnSalir");
  EXPECT_TRUE(Visible("ConfirmaSalida"));
  Tap("btnQuedarse");
  EXPECT_FALSE(Visible("ConfirmaSalida"));
  EXPECT_EQ(Estado(), estados::MenuGame);
  Tap("btnSalir");
  Tap("btnConfirmaSalir");
  runner.Frame();
  EXPECT_EQ(world().sceneName(), "titulo");
  EXPECT_FALSE(engine.quitRequested());
}

// A display that can go fullscreen, as the desktop window is.
class Monitor final : public eng::Display {
 public:
  bool CanFullscreen() const override { return true; }
  bool fullscreen() const override { return on; }
  void SetFullscreen(bool v) override { on = v; }
  bool on = false;
};

TEST_F(Guia, TheFullscreenSwitchShowsWhereTheDisplayCanAndFollowsIt) {
  Load();
  EXPECT_FALSE(Obj("GrupoPantalla").activeSelf()) << "nothing to switch without a display";
  Monitor monitor;
  engine.SetDisplay(&monitor);
  Jugar();
  AbrirMenu();
  EXPECT_TRUE(Obj("GrupoPantalla").activeSelf());
  EXPECT_EQ(Z("btnPantalla"), 318.0f);
  Tap("btnPantalla");
  EXPECT_TRUE(monitor.on);
  Advance(0.05);
  EXPECT_EQ(Z("btnPantalla"), 42.0f);
  monitor.on = false;  // back to a window some other way (F11)
  Advance(0.05);
  EXPECT_EQ(Z("btnPantalla"), 318.0f);
  engine.SetDisplay(nullptr);
}

}  // namespace
