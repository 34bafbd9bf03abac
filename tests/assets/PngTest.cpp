// Tests of PNG output: a real PNG file comes out, and bad input or paths fail without a crash.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "assets/Png.h"

namespace {

TEST(WritePng, WritesAPngFile) {
  assets::Image image;
  image.width = 3;
  image.height = 2;
  // Four bytes a pixel: 3 x 2 x 4 = 24, so the buffer matches the width and height.
  image.pixels.assign(3 * 2 * 4, 200);
  const auto path = std::filesystem::temp_directory_path() / "artillero_png_test.png";
  ASSERT_TRUE(assets::WritePng(path.string(), image));
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses round the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Has to end the test on failure, since the comparison below reads eight bytes from
  // bytes.begin().
  ASSERT_GE(bytes.size(), 8u);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
  std::filesystem::remove(path);
}

TEST(WritePng, RefusesWhatItCannotWrite) {
  assets::Image empty;
  EXPECT_FALSE(assets::WritePng((std::filesystem::temp_directory_path() / "artillero_empty.png").string(), empty));
  assets::Image shortPixels;
  shortPixels.width = 4;
  shortPixels.height = 4;
  // 4 x 4 pixels need 64 bytes and only 10 are given.
  shortPixels.pixels.assign(10, 0);
  EXPECT_FALSE(
      assets::WritePng((std::filesystem::temp_directory_path() / "artillero_short.png").string(), shortPixels));
  assets::Image fine;
  fine.width = fine.height = 1;
  fine.pixels.assign(4, 255);
  // The image itself is complete, so only the path can cause this refusal.
  EXPECT_FALSE(assets::WritePng("/nonexistent/dir/shot.png", fine));
}

}  // namespace
