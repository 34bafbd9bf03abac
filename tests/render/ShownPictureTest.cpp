// What a script's `show` line says against the picture of the same moment, drawn without any
// display (EGL): the digit each drum of the dashboard shows in the picture is the one the line
// names. The picture's digits are read by their pixels: each drum's window is compared with the
// same window drawn with that drum turned to each of the ten digits in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "OffscreenGame.h"
#include "app/Autoplayer.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "assets/Image.h"
#include "assets/Png.h"
#include "content/MeshNames.h"
#include "engine/Object.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "game/Game.h"
#include "instruments/DisplayPuntos.h"
#include "platform/desktop/EglContext.h"
#include "platform/desktop/Offscreen.h"
#include "platform/headless/HeadlessRunner.h"
#include "render/Viewport.h"
#include "scenes/Shown.h"
#include "words/Estados.h"
#include "words/Etiquetas.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};

// A window of the picture: its top left corner (from the top left of the picture) and size.
struct Window {
  int x = 0, y = 0, w = 0, h = 0;
};

// The sum of squared differences of two images' pixels inside a window.
uint64_t Difference(const assets::Image& a, const assets::Image& b, const Window& win) {
  uint64_t sum = 0;
  for (int y = win.y; y < win.y + win.h; ++y) {
    for (int x = win.x; x < win.x + win.w; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
      for (size_t c = 0; c < 3; ++c) {
        const int d = static_cast<int>(a.pixels[i + c]) - static_cast<int>(b.pixels[i + c]);
        sum += static_cast<uint64_t>(d * d);
      }
    }
  }
  return sum;
}

class ShownPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl_.ok()) << "no OpenGL context without a display: " << gl_.error();
    game_ = std::make_unique<OffscreenGame>(7);
    ASSERT_TRUE(game_->ok);
    engine().log().Keep(true);
    engine().input().SetScreenSize(glm::vec2(kSize));
    ASSERT_TRUE(engine().LoadScene("juego"));
  }

  eng::Engine& engine() { return game_->engine; }

  assets::Image Draw() {
    desktop::Offscreen target(kSize);
    EXPECT_TRUE(target.ok());
    game_->renderer.SetRenderScale(1.0f);
    game_->renderer.BeginFrame(kSize, target.framebuffer(), 4);
    game_->renderer.DrawFrame(engine(), render::Viewport{0, 0, kSize.x, kSize.y});
    game_->renderer.EndFrame();
    return target.Read();
  }

  // The overlay camera that draws the cockpit's instruments.
  const eng::Camera* Dashboard() {
    for (const auto& o : engine().world().objects()) {
      const auto* cam = o->Get<eng::Camera>();
      if (!o->gone() && o->active() && cam && cam->overlay && cam->Shows(capas::Cabina)) return cam;
    }
    return nullptr;
  }

  // Where a point of the world lands in the picture through a camera (pixels from the top left).
  static glm::vec2 InPicture(const eng::Camera& cam, glm::vec3 p) {
    const glm::vec4 clip = cam.Projection(static_cast<float>(kSize.x) / kSize.y) * cam.View() * glm::vec4(p, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * kSize.x, (1.0f - ndc.y) * 0.5f * kSize.y};
  }

  // The middle of a drum's face in its window, a little inside the window's edges.
  Window FaceOf(const eng::Camera& cam, const eng::Object& drum, const eng::Object& counter) {
    const glm::mat4 m = counter.worldMatrix();
    const glm::vec3 centre = drum.position();
    const glm::vec2 c = InPicture(cam, centre);
    const glm::vec3 across = glm::vec3(m * glm::vec4(0.35f * content::mesh_names::kDrumWidth, 0.0f, 0.0f, 0.0f));
    const glm::vec3 up = glm::vec3(m * glm::vec4(0.0f, 0.12f, 0.0f, 0.0f));
    const glm::vec2 half{std::abs(InPicture(cam, centre + across).x - c.x),
                         std::abs(InPicture(cam, centre + up).y - c.y)};
    return {static_cast<int>(c.x - half.x), static_cast<int>(c.y - half.y), static_cast<int>(2.0f * half.x),
            static_cast<int>(2.0f * half.y)};
  }

  // Every drum rests on a digit (none is between two).
  static bool AtRest(const scenes::Shown& shown, const std::vector<const eng::Object*>& counters) {
    for (size_t i = 0; i < shown.counters.size(); ++i) {
      for (const eng::Object* d : shown.counters[i].drums) {
        const glm::quat turn = glm::inverse(counters[i]->rotation()) * d->rotation();
        const glm::vec3 up = turn * glm::vec3(0.0f, 1.0f, 0.0f);
        const float degrees = glm::degrees(std::atan2(up.z, up.y));
        const float off = std::remainder(degrees, 36.0f);
        if (std::abs(off) > 0.5f) return false;
      }
    }
    return true;
  }

  desktop::EglContext gl_;
  std::unique_ptr<OffscreenGame> game_;
};

TEST_F(ShownPictureTest, AShowLineNamesTheDigitsThePictureShowsOnEveryDrum) {
  headless::HeadlessRunner runner(engine(), 1.0 / 60.0);
  app::Autoplayer player;
  // The built-in player scores, spends bullets and lets the clock run down; the moment is taken
  // when every drum rests on its digit.
  const char* counterObjects[] = {"DisplayPuntos", "Reloj", "DisplayBarco", "DisplayAvion", "BalasCount"};
  std::vector<const eng::Object*> counters;
  scenes::Shown shown;
  bool found = false;
  while (engine().clock().sinceStart() < 240.0 && !found) {
    player.Act(runner);
    if (!GameManager::instancia || GameManager::instancia->gameState != estados::PlayGame) continue;
    if (!DisplayPuntos::instancia || DisplayPuntos::instancia->puntuacion == 0) continue;
    shown = scenes::ReadShown(engine().world());
    if (shown.counters.size() != 5) continue;
    counters.clear();
    for (const char* name : counterObjects) counters.push_back(engine().world().Find(name));
    found = AtRest(shown, counters) && shown.counters[4].digits != "75";
  }
  ASSERT_TRUE(found) << "the built-in player never scored with every drum at rest";

  // The script's line of this moment, and the picture of it.
  const app::ScriptParse script = app::ParseScript("show\n");
  ASSERT_TRUE(script.error.empty()) << script.error;
  const size_t before = engine().log().Lines().size();
  ASSERT_EQ(app::RunScript(runner, script.actions, 1e12, [this] { return game::ShownLine(engine()); }), "");
  ASSERT_EQ(engine().log().Lines().size(), before + 1);
  const std::string line = engine().log().Lines().back();
  const assets::Image picture = Draw();
  ASSERT_EQ(line.rfind("shown: SCORE ", 0), 0u) << line;

  const eng::Camera* cam = Dashboard();
  ASSERT_NE(cam, nullptr);
  // Each digit's look, drawn with every drum turned to it.
  std::vector<assets::Image> looks;
  std::vector<std::pair<eng::Object*, glm::quat>> kept;
  for (const scenes::Shown::Counter& c : shown.counters) {
    for (const eng::Object* d : c.drums) kept.emplace_back(const_cast<eng::Object*>(d), d->localRotation());
  }
  for (int digit = 0; digit < 10; ++digit) {
    for (size_t i = 0; i < shown.counters.size(); ++i) {
      for (const eng::Object* d : shown.counters[i].drums) {
        const_cast<eng::Object*>(d)->SetRotation(counters[i]->rotation() *
                                                 eng::EulerToQuat({36.0f * static_cast<float>(digit), 0.0f, 0.0f}));
      }
    }
    looks.push_back(Draw());
  }
  for (auto& [drum, turn] : kept) drum->SetLocalRotation(turn);
  // SHOWN_PICTURES=FOLDER keeps the moment's picture and two digits' looks, to look at.
  if (const char* keep = std::getenv("SHOWN_PICTURES")) {
    EXPECT_TRUE(assets::WritePng(std::string(keep) + "/picture.png", picture));
    EXPECT_TRUE(assets::WritePng(std::string(keep) + "/look0.png", looks[0]));
    EXPECT_TRUE(assets::WritePng(std::string(keep) + "/look8.png", looks[8]));
  }

  std::string read = "shown:";
  for (size_t i = 0; i < shown.counters.size(); ++i) {
    read += " " + shown.counters[i].name + " ";
    for (const eng::Object* d : shown.counters[i].drums) {
      const Window face = FaceOf(*cam, *d, *counters[i]);
      ASSERT_GT(face.w, 4);
      ASSERT_GT(face.h, 4);
      // The digit whose look the window matches, clearly closer than any other (a drum resting
      // within half a degree of its digit differs from the exact look by a pixel's shading).
      std::vector<uint64_t> diffs;
      for (const assets::Image& look : looks) diffs.push_back(Difference(picture, look, face));
      const int best = static_cast<int>(std::min_element(diffs.begin(), diffs.end()) - diffs.begin());
      for (int digit = 0; digit < 10; ++digit) {
        if (digit == best) continue;
        EXPECT_LT(diffs[static_cast<size_t>(best)] * 20, diffs[static_cast<size_t>(digit)])
            << shown.counters[i].name << ": the drum's window looks like " << best << " and " << digit;
      }
      read += static_cast<char>('0' + best);
    }
  }
  // The line names what the picture shows, counter by counter.
  EXPECT_EQ(line.substr(0, read.size()), read);
  EXPECT_NE(shown.counters[0].digits, "000000");
}

}  // namespace
