// The layout of the play view: the top strip stays free for the banner advertisement, with the
// radar, read-outs, counters and settings button under it, and no control covers another.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/Ui.h"
#include "engine/World.h"
#include "scenes/juego/Tablero.h"
#include "screens/Pantallas.h"

namespace {

struct Rect {
  glm::vec2 lo, hi;  // reference pixels, origin at the bottom left
  // Strict comparisons let two rectangles share an edge: spans 0 to 100 and 100 to 200 do not
  // overlap, since 100 < 100 is false.
  bool Overlaps(const Rect& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

// Measures the two kinds of pieces, canvas elements and dashboard meshes, in one coordinate
// system, so that they can be compared with each other and with the banner's strip.
class Disposicion : public Pantallas {
 protected:
  void SetUp() override { Load(); }
  Rect EnLienzo(const std::string& name) {
    glm::vec2 c, e;
    EXPECT_TRUE(Obj(name).Get<eng::RectBox>()->CanvasRect(c, e)) << name;
    // The absolute extent keeps lo below hi even when an extent comes out negative.
    return {c - glm::abs(e) * 0.5f, c + glm::abs(e) * 0.5f};
  }
  // A dashboard piece's corners in reference pixels: the dashboard's camera shows it straight on.
  Rect EnTablero(const eng::Object& pieza) {
    const eng::Object& tablero = Obj("Tablero");
    // Taking the piece relative to the dashboard cancels the dashboard's own place in the world.
    // The corners at -0.5 and 0.5 are those of a unit quad, scaled by the piece's matrix and then
    // by kPixeles.
    const glm::mat4 aTablero = glm::inverse(tablero.worldMatrix()) * pieza.worldMatrix();
    const glm::vec3 a = glm::vec3(aTablero * glm::vec4(-0.5f, -0.5f, 0.0f, 1.0f)) * tablero::kPixeles;
    const glm::vec3 b = glm::vec3(aTablero * glm::vec4(0.5f, 0.5f, 0.0f, 1.0f)) * tablero::kPixeles;
    // The dashboard's origin falls at the middle of the screen, while Rect counts from the bottom
    // left, hence the shift by half the reference size.
    const glm::vec2 centro = eng::kReferenceSize * 0.5f;
    // Sorting the two corners handles a mirrored or half-turned piece. Two opposite corners are
    // enough only while pieces stay square to the screen; a tilted one would measure too small.
    return {centro + glm::min(glm::vec2(a), glm::vec2(b)), centro + glm::max(glm::vec2(a), glm::vec2(b))};
  }
  // The world keeps ownership of these objects, so the pointers hold only while the scene stays
  // loaded.
  std::vector<const eng::Object*> Frentes() {
    std::vector<const eng::Object*> out;
    for (const auto& o : world().objects())
      if (!o->gone() && o->name() == "Frente") out.push_back(o.get());
    return out;
  }
  static constexpr float kBajoLaFranja = eng::kReferenceSize.y - tablero::kFranjaAnuncio;
};

TEST_F(Disposicion, TheBannersStripStaysFreeAndEverythingFitsTheScreen) {
  for (const char* name : {"Radar", "TargeDistance", "RotuloTarget", "DisanciaTorpedo", "RotuloTorpedo", "BtnAjustes",
                           "RotuloAjustes", "Joystick", "BtnDisparo", "BtnTorpedo", "EscalaLinea"}) {
    const Rect r = EnLienzo(name);
    EXPECT_LE(r.hi.y, kBajoLaFranja) << name << " reaches into the banner's strip";
    EXPECT_GE(r.lo.x, 0.0f) << name;
    EXPECT_GE(r.lo.y, 0.0f) << name;
    EXPECT_LE(r.hi.x, eng::kReferenceSize.x) << name;
  }
  const std::vector<const eng::Object*> frentes = Frentes();
  // An assertion, because with no fronts found the loop below would pass without checking
  // anything.
  ASSERT_EQ(frentes.size(), 6u) << "score, clock and its spinner, ships, aircraft, ammunition";
  for (const eng::Object* f : frentes) {
    const Rect r = EnTablero(*f);
    // The fronts all share one name, so the message uses the object two levels up to tell which
    // counter failed.
    EXPECT_LE(r.hi.y, kBajoLaFranja) << f->parent()->parent()->name() << " reaches into the banner's strip";
  }
}

TEST_F(Disposicion, NoControlOrInstrumentCoversAnother) {
  std::vector<std::pair<std::string, Rect>> piezas;
  for (const char* name : {"Radar", "BtnAjustes", "Joystick", "BtnDisparo", "BtnTorpedo", "EscalaLinea"})
    piezas.push_back({name, EnLienzo(name)});
  int n = 0;
  for (const eng::Object* f : Frentes()) piezas.push_back({"counter " + std::to_string(n++), EnTablero(*f)});
  // Starting j after i compares each pair once and no piece with itself: six controls and six
  // fronts make 66 pairs.
  for (size_t i = 0; i < piezas.size(); ++i) {
    for (size_t j = i + 1; j < piezas.size(); ++j)
      EXPECT_FALSE(piezas[i].second.Overlaps(piezas[j].second)) << piezas[i].first << " and " << piezas[j].first;
  }
}

TEST_F(Disposicion, TheSettingsButtonTakesATouchAtItsCentre) {
  // Play has to be running first; the six seconds let the clock start counting before the touch is
  // tried.
  GameController::instancia->PlayInfo();
  GameController::instancia->PlayGameInterticial();
  Advance(6.0);
  const Rect r = EnLienzo("BtnAjustes");
  // Asks which element would receive the touch, which also catches an element lying over the
  // button that the rectangle checks above do not list.
  const eng::Object* hit = world().ui().HitTest((r.lo + r.hi) * 0.5f);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "BtnAjustes");
}

}  // namespace
