/*
 * Checks the cracks that hits leave on the cockpit glass. Each crack is a child of the Cristales
 * object, so the tests count and inspect that object's live children after adding or clearing.
 * Adding one also starts a short shake on the sight's animator.
 */
#include <cmath>
#include <set>
#include <string>

#include "engine/Animation.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "weapons/ArmasFixture.h"
#include "weapons/Cristales.h"

namespace {

class CristalesTest : public ArmasFixture {
 protected:
  Cristales& Glass() { return *Cristales::instancia; }
  std::vector<eng::Object*> Grietas() {
    std::vector<eng::Object*> out;
    for (eng::Object* c : Glass().object().children()) {
      // A removed crack can stay in the child list until a later frame, so gone ones are left out
      // of the count.
      if (!c->gone()) out.push_back(c);
    }
    return out;
  }
};

TEST_F(CristalesTest, EachHitAddsOneCrackInsideTheWindowAndShakesTheView) {
  ASSERT_NE(Cristales::instancia, nullptr);
  eng::Animator* anim = Obj("CuerpoMira").Get<eng::Animator>();
  std::set<std::string> dibujos;
  for (int i = 1; i <= 40; ++i) {
    Glass().CargarCristal();
    EXPECT_TRUE(anim->enabled);
    EXPECT_TRUE(anim->flag("impacto"));
    ASSERT_EQ(Grietas().size(), static_cast<size_t>(i));
    // The newest crack is the last child, which also draws it over the older ones.
    const eng::Object& g = *Grietas().back();
    const glm::vec3 p = g.localPosition();
    // Positions are whole numbers from -540 to 539 and from -290 to 289; 540 and 290 themselves
    // never come up.
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_EQ(p.y, std::floor(p.y));
    EXPECT_GE(p.x, -540.0f);
    EXPECT_LE(p.x, 539.0f);
    EXPECT_GE(p.y, -290.0f);
    EXPECT_LE(p.y, 289.0f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(g.localEuler(), glm::vec3(0.0f));
    EXPECT_EQ(g.localScale(), glm::vec3(1.125619f));
    const eng::UiImage* imagen = g.Get<eng::UiImage>();
    ASSERT_NE(imagen, nullptr);
    EXPECT_FALSE(imagen->raycastTarget);  // the player taps through the glass
    dibujos.insert(imagen->sprite->name);
    // Lets the shake end, so the next round proves that a new hit switches the animator on again.
    Advance(0.3);
    EXPECT_FALSE(anim->enabled);
  }
  // With four equally likely pictures, 40 draws would miss one only about 4 times in 100000.
  EXPECT_EQ(dibujos.size(), 4u);  // all four pictures turn up
}

TEST_F(CristalesTest, ClearingRemovesEveryCrackAndAGameOverLeavesThem) {
  Glass().LimpiarCristal();  // clear glass: nothing happens
  EXPECT_TRUE(Grietas().empty());
  for (int i = 0; i < 5; ++i) Glass().CargarCristal();
  Estado(estados::GameOver);
  Advance(1.0);
  EXPECT_EQ(Grietas().size(), 5u);
  Glass().LimpiarCristal();
  EXPECT_TRUE(Grietas().empty());
  runner.Frame();
  // The cracks count as gone at once, but the child list itself is only empty after the frame
  // above.
  EXPECT_TRUE(Glass().object().children().empty());
}

}  // namespace
