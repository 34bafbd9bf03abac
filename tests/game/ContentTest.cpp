// The game's content list (scenes::Content()), which the renderer and the sound driver follow: it
// names everything the game draws and plays, each name once, says truly how each image is used,
// and the content makers make all of it as it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "adsdk/SimulatedAds.h"
#include "app/Session.h"
#include "assets/Font.h"
#include "assets/ImageCatalogue.h"
#include "assets/MeshCatalogue.h"
#include "assets/SoundCatalogue.h"
#include "engine/Audio.h"
#include "engine/ContentList.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "game/Game.h"
#include "scenes/Content.h"

namespace {

// What the game named while it played, by kind, with how each image was used.
struct Named {
  std::set<std::string> meshes, sounds;
  std::map<std::string, std::set<std::string>> images;  // name: "texture", "normal map", "sprite"
};

// What names no image is drawn in the renderer's plain white, which the list names too.
std::string ImageOrWhite(const std::string& name) {
  return name.empty() ? "white" : name;
}

void Look(const eng::World& world, Named& named) {
  for (const auto& o : world.objects()) {
    for (const auto& c : o->components()) {
      if (const auto* mr = dynamic_cast<const eng::MeshRenderer*>(c.get())) {
        named.meshes.insert(mr->mesh);
        named.images[ImageOrWhite(mr->material ? mr->material->texture : "")].insert("texture");
        if (mr->material && !mr->material->normalMap.empty())
          named.images[mr->material->normalMap].insert("normal map");
      } else if (const auto* sr = dynamic_cast<const eng::SpriteRenderer*>(c.get())) {
        if (sr->sprite) named.images[ImageOrWhite(sr->sprite->name)].insert("sprite");
      } else if (const auto* img = dynamic_cast<const eng::UiImage*>(c.get())) {
        named.images[ImageOrWhite(img->sprite ? img->sprite->name : "")].insert("sprite");
      } else if (const auto* ps = dynamic_cast<const eng::Particles*>(c.get())) {
        named.images[ImageOrWhite(ps->texture)].insert("sprite");
      } else if (const auto* a = dynamic_cast<const eng::AudioSource*>(c.get())) {
        if (a->clip) named.sounds.insert(a->clip->name);
      }
    }
  }
}

// Both scenes, played by the built-in player with the test advertisements for four minutes, looked
// at twice a second (templates are built only when copied, so their content shows in play).
Named PlayAndLook() {
  eng::EngineConfig config;
  config.seed = 5;
  config.guest = adsdk::MakeTestAds();
  eng::Engine engine(std::move(config));
  engine.log().SetEcho(false);
  engine.audio().Record(true);
  game::Register(engine.scenes());
  Named named;
  app::SessionOptions o;
  o.autoplay = true;
  o.minutes = 4;
  o.frameTime = 1.0 / 50.0;
  int frame = 0;
  o.afterFrame = [&] {
    if (frame++ % 25 == 0 && engine.hasWorld()) Look(engine.world(), named);
  };
  (void)app::RunSession(engine, game::FirstScene(), o);
  for (const eng::SoundEvent& e : engine.audio().recorded()) named.sounds.insert(e.clip);
  return named;
}

class ContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { named = new Named(PlayAndLook()); }
  static void TearDownTestSuite() {
    delete named;
    named = nullptr;
  }
  static inline Named* named = nullptr;
  const eng::ContentList list = scenes::Content();

  const eng::ImageEntry* Image(const std::string& name) const {
    for (const eng::ImageEntry& e : list.images)
      if (e.name == name) return &e;
    return nullptr;
  }
};

TEST_F(ContentTest, NamesEverythingTheGameDrawsAndPlays) {
  ASSERT_GT(named->meshes.size(), 10u) << "the game was played";
  for (const std::string& mesh : named->meshes) {
    EXPECT_TRUE(std::any_of(list.meshes.begin(), list.meshes.end(), [&](const auto& e) { return e.name == mesh; }))
        << mesh;
  }
  for (const auto& [image, uses] : named->images) EXPECT_NE(Image(image), nullptr) << image;
  for (const std::string& sound : named->sounds) {
    EXPECT_TRUE(std::any_of(list.sounds.begin(), list.sounds.end(), [&](const auto& e) { return e.name == sound; }))
        << sound;
  }
}

TEST_F(ContentTest, SaysHowTheGameUsesEachImage) {
  for (const auto& [image, uses] : named->images) {
    const eng::ImageEntry* e = Image(image);
    if (!e) continue;  // reported above
    // A texture or normal map a mesh wears is kept as a texture of its own; a sprite on a sheet.
    if (uses.count("normal map")) {
      EXPECT_EQ(e->use, eng::ImageUse::NormalMap) << image;
    } else if (uses.count("texture")) {
      EXPECT_EQ(e->use, eng::ImageUse::Texture) << image;
    } else {
      EXPECT_EQ(e->use, eng::ImageUse::Sprite) << image;
    }
  }
}

TEST_F(ContentTest, NamesEachThingOnce) {
  std::set<std::string> meshes, images, sounds;
  for (const auto& e : list.meshes) EXPECT_TRUE(meshes.insert(e.name).second) << e.name;
  for (const auto& e : list.images) EXPECT_TRUE(images.insert(e.name).second) << e.name;
  for (const auto& e : list.sounds) EXPECT_TRUE(sounds.insert(e.name).second) << e.name;
}

TEST_F(ContentTest, TheMakersMakeEveryMeshAndSoundAsListed) {
  for (const eng::MeshEntry& e : list.meshes) {
    const std::optional<assets::Mesh> mesh = assets::BuildMesh(e.name);
    ASSERT_TRUE(mesh.has_value()) << e.name;
    EXPECT_FALSE(mesh->indices.empty()) << e.name;
  }
  for (const eng::SoundEntry& e : list.sounds) {
    const std::optional<assets::SoundData> sound = assets::BuildSound(e.name);
    ASSERT_TRUE(sound.has_value()) << e.name;
    EXPECT_NEAR(static_cast<double>(sound->samples.size()) / sound->sampleRate, e.seconds, 1.0 / sound->sampleRate)
        << e.name;
  }
}

// Each image as the list says: opaque ones with no texel to see through, lettered ones lettered in
// the face handed in (without one they are painted otherwise), the rest the same either way.
TEST_F(ContentTest, TheMakersPaintEveryImageAsListed) {
  const assets::FontFile face = assets::ReadFontFile(assets::kDefaultFontPath);
  ASSERT_TRUE(face.error.empty()) << face.error;
  const assets::FontFile none;
  for (const eng::ImageEntry& e : list.images) {
    const std::optional<assets::Image> image = assets::BuildImage(e.name, face);
    ASSERT_TRUE(image.has_value()) << e.name;
    bool opaque = !image->pixels.empty();
    for (size_t i = 3; i < image->pixels.size() && opaque; i += 4) opaque = image->pixels[i] == 255;
    EXPECT_EQ(opaque, e.opaque) << e.name;
    const std::optional<assets::Image> plain = assets::BuildImage(e.name, none);
    ASSERT_TRUE(plain.has_value()) << e.name;
    EXPECT_EQ(plain->pixels != image->pixels, e.lettered) << e.name;
  }
}

}  // namespace
