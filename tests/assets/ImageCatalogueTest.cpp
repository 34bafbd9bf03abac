// Tests of the image catalogue: every texture builds at a usable size, tiling textures have no seam,
// sprites sit on transparent ground, and the digit strip holds ten distinct digits with or without
// the font.
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/Font.h"
#include "assets/ImageCatalogue.h"
#include "content/ImageNames.h"

namespace {

using assets::BuildImage;
using assets::Image;
namespace names = content::image_names;

// GoogleTest puts this in the test's name, so image names must be unique and made of letters,
// digits and underscores.
std::string ParamName(const testing::TestParamInfo<std::string_view>& info) {
  return std::string(info.param);
}

// A new texture without transparency has to be listed here, or the alpha test takes it for a
// sprite and asks for clear corners.
constexpr std::string_view kOpaque[] = {names::kSeaWaves,   names::kSeaNormal, names::kSky,
                                        names::kDigitStrip, names::kPanel,     names::kWhite};

bool IsOpaque(std::string_view name) {
  return std::find(std::begin(kOpaque), std::end(kOpaque), name) != std::end(kOpaque);
}

// Plates that tile side by side: opaque along every edge, see-through in their window.
constexpr std::string_view kPlates[] = {names::kDrumWindow};

bool IsPlate(std::string_view name) {
  return std::find(std::begin(kPlates), std::end(kPlates), name) != std::end(kPlates);
}

// Each test of this suite runs once for every name in the catalogue's list, so a name added there
// is covered without a change here.
class EveryImage : public testing::TestWithParam<std::string_view> {};

TEST_P(EveryImage, BuildsAtAUsableSize) {
  const std::optional<Image> image = BuildImage(GetParam());
  ASSERT_TRUE(image.has_value());
  // The digit strip is as narrow as a drum's face, which is a little taller than wide.
  EXPECT_GE(image->width, GetParam() == names::kDigitStrip ? 40 : 64);
  EXPECT_GE(image->height, 64);
  EXPECT_LE(image->width, 512);
  EXPECT_LE(image->height, 512);
  // Four bytes for each pixel, with no padding between rows.
  EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width) * image->height * 4);
}

// Opaque textures are opaque everywhere; sprites have transparent corners and something drawn.
TEST_P(EveryImage, AlphaSuitsItsUse) {
  const Image image = *BuildImage(GetParam());
  if (IsOpaque(GetParam())) {
    // Alpha is the fourth byte of each pixel, so the loop starts at 3 and steps by 4.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) ASSERT_EQ(image.pixels[i], 255);
    return;
  }
  // These are the last column and row, not the sizes, which is why the loops below include them.
  const int w = image.width - 1, h = image.height - 1;
  if (IsPlate(GetParam())) {
    for (int x = 0; x <= w; ++x) ASSERT_EQ(image.Pixel(x, 0).a, 255) << "top edge at " << x;
    for (int y = 0; y <= h; ++y) {
      ASSERT_EQ(image.Pixel(0, y).a, 255) << "left edge at " << y;
      ASSERT_EQ(image.Pixel(w, y).a, 255) << "right edge at " << y;
    }
    // The window's middle lies below the image's middle by a fraction of the height, so the point
    // follows if the image is built at another size.
    const int windowY = static_cast<int>((0.5f + names::kDrumWindowDrop) * static_cast<float>(image.height));
    EXPECT_EQ(image.Pixel(image.width / 2, windowY).a, 0) << "the window is not open";
    return;
  }
  for (auto [x, y] : {std::pair{0, 0}, std::pair{w, 0}, std::pair{0, h}, std::pair{w, h}}) {
    EXPECT_EQ(image.Pixel(x, y).a, 0) << "corner " << x << ", " << y;
  }
  std::size_t drawn = 0;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) drawn += image.pixels[i] > 128 ? 1 : 0;
  // The size over 4 is the number of pixels, and a hundredth of that must be clearly visible: a 64
  // by 64 sprite needs more than 40 of its 4096.
  EXPECT_GT(drawn, image.pixels.size() / 4 / 100) << "almost nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryImage, testing::ValuesIn(names::kAll), ParamName);

TEST(ImageCatalogue, UnknownNamesGiveNothing) {
  for (std::string_view name : {"", "crack_4", "badge_5", "Sky", "sea"}) {
    EXPECT_FALSE(BuildImage(name).has_value()) << name;
  }
}

TEST(ImageCatalogue, SameImageEveryTime) {
  for (std::string_view name : {names::kSeaWaves, names::kCrack2, names::kSplash, names::kPanel}) {
    // Each side builds the image anew, so a pattern that depends on random numbers must start from
    // the same seed every time.
    EXPECT_EQ(BuildImage(name)->pixels, BuildImage(name)->pixels) << name;
  }
}

// Mean absolute difference between two columns (or rows) of an image, over all four channels.
float LineDifference(const Image& image, int a, int b, bool columns) {
  const int count = columns ? image.height : image.width;
  float sum = 0.0f;
  for (int i = 0; i < count; ++i) {
    const glm::u8vec4 p = columns ? image.Pixel(a, i) : image.Pixel(i, a);
    const glm::u8vec4 q = columns ? image.Pixel(b, i) : image.Pixel(i, b);
    for (int k = 0; k < 4; ++k) sum += std::abs(static_cast<float>(p[k]) - static_cast<float>(q[k]));
  }
  // The division is by the pixels in the line and not by the channels, so the result is the sum of
  // four channel differences per pixel, at most 4 x 255 = 1020. Both sides of the comparison below
  // use the same scale.
  return sum / static_cast<float>(count);
}

// Across the wrap the texture must change no more than between neighbouring texels inside it.
TEST(ImageCatalogue, SeaTexturesTileWithoutASeam) {
  for (std::string_view name : {names::kSeaWaves, names::kSeaNormal}) {
    const Image image = *BuildImage(name);
    for (bool columns : {true, false}) {
      const int size = columns ? image.width : image.height;
      float inside = 0.0f;
      // Keeps the largest step between neighbours, so the seam is measured against the sharpest
      // change the texture already has.
      for (int i = 0; i + 1 < size; ++i) inside = std::max(inside, LineDifference(image, i, i + 1, columns));
      const float seam = LineDifference(image, size - 1, 0, columns);
      EXPECT_LE(seam, inside) << name << (columns ? " left-right" : " top-bottom");
      // A single flat colour would pass the seam check with 0 against 0, so some change inside is
      // required.
      EXPECT_GT(inside, 0.0f) << name << " is flat";
    }
  }
}

TEST(ImageCatalogue, SeaNormalMapHoldsUnitNormalsFacingOut) {
  const Image image = *BuildImage(names::kSeaNormal);
  float tilt = 0.0f;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const glm::u8vec4 p = image.Pixel(x, y);
      // Turns each channel from 0..255 back into -1..1: 255 gives 1 and 128 gives about 0.004.
      // Rounding to bytes keeps the length from being exactly 1, hence the tolerance.
      const glm::vec3 n = glm::vec3(p.r, p.g, p.b) / 255.0f * 2.0f - 1.0f;
      ASSERT_NEAR(glm::length(n), 1.0f, 0.02f);
      ASSERT_GT(n.z, 0.5f);
      // A normal that points straight out has z = 1, so this grows with the slope; a map with no
      // waves would stay near 0.
      tilt = std::max(tilt, 1.0f - n.z);
    }
  }
  EXPECT_GT(tilt, 0.01f) << "no waves in the normal map";
}

TEST(ImageCatalogue, SkyDarkensTowardTheZenith) {
  const Image sky = *BuildImage(names::kSky);
  // Starting below any real brightness lets the first row pass even if it is black.
  int previous = -1;
  for (int y = 0; y < sky.height; ++y) {
    const glm::u8vec4 first = sky.Pixel(0, y);
    for (int x = 1; x < sky.width; ++x) ASSERT_EQ(sky.Pixel(x, y), first) << "row " << y << " is not uniform";
    const int brightness = first.r + first.g + first.b;
    // Row 0 is the zenith. Equal neighbouring rows are allowed, and the last check asks for a real
    // difference between top and bottom.
    ASSERT_GE(brightness, previous) << "row " << y;
    previous = brightness;
  }
  EXPECT_GT(sky.Pixel(0, sky.height - 1).r, sky.Pixel(0, 0).r + 100);
}

// Ten rows of ink, each different from the others.
void ExpectTenDistinctDigits(const Image& strip) {
  // The rows must divide the height evenly, or the slices below would drift into the neighbouring
  // digit.
  ASSERT_EQ(strip.height % names::kDigitStripRows, 0);
  const int rowHeight = strip.height / names::kDigitStripRows;
  std::set<std::vector<bool>> shapes;
  for (int d = 0; d < names::kDigitStripRows; ++d) {
    std::vector<bool> ink;
    int inked = 0;
    for (int y = d * rowHeight; y < (d + 1) * rowHeight; ++y) {
      for (int x = 0; x < strip.width; ++x) {
        // Ink is light on a dark ground, so the red channel alone tells them apart.
        const bool bright = strip.Pixel(x, y).r > 128;
        ink.push_back(bright);
        inked += bright ? 1 : 0;
      }
    }
    EXPECT_GT(inked, 40) << "row " << d << " is blank";
    // A set keeps equal shapes once, so two rows with the same digit would leave fewer than ten
    // entries.
    shapes.insert(ink);
  }
  EXPECT_EQ(shapes.size(), 10u);
}

TEST(DigitStrip, HoldsTenDistinctDigitsFromTheFont) {
  ExpectTenDistinctDigits(*BuildImage(names::kDigitStrip));
}

TEST(DigitStrip, StillHoldsTenDigitsWithoutAFont) {
  // With a null font the digits must come from somewhere else, and they have to pass the same
  // check.
  const std::optional<Image> strip = BuildImage(names::kDigitStrip, nullptr);
  ASSERT_TRUE(strip.has_value());
  ExpectTenDistinctDigits(*strip);
}

TEST(DigitStrip, DrumCapsSampleThePlainBackground) {
  // The drum's end caps use UV (0.02, 0.05): no ink may reach there.
  const Image strip = *BuildImage(names::kDigitStrip);
  const int x = static_cast<int>(0.02f * static_cast<float>(strip.width));
  const int y = static_cast<int>(0.05f * static_cast<float>(strip.height));
  // The limit of 60 is far below the 128 that counts as ink, so even the soft edge of a digit
  // would be noticed.
  EXPECT_LT(strip.Pixel(x, y).r, 60);
}

TEST(ImageCatalogue, CracksSpreadWithEachStage) {
  std::size_t previous = 0;
  for (std::string_view name : names::kCracks) {
    const Image crack = *BuildImage(name);
    std::size_t ink = 0;
    // Adds up alpha, so faint lines count for less than solid ones. The names must be listed from
    // the lightest damage to the heaviest, as each sum has to exceed the one before.
    for (std::size_t i = 3; i < crack.pixels.size(); i += 4) ink += crack.pixels[i];
    EXPECT_GT(ink, previous) << name;
    // At most a fifth of full cover: for 64 by 64 pixels that is 4096 x 255 / 5 = 208896.
    EXPECT_LT(ink, crack.pixels.size() / 4 * 255 / 5) << name << " hides too much of the view";
    previous = ink;
  }
}

}  // namespace
