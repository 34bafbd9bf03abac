// png_check FILE [WIDTH HEIGHT [STRIP]]: exits 0 if the PNG loads, has the size given and is a
// picture rather than one flat colour (enough distinct colours and some spread in brightness).
// With STRIP, the top STRIP rows must also be a light band across the whole width (the test
// banner advertisement) and the rows just under it must not.
// png_check --same A B: exits 0 if the two PNGs hold the same pixels, else says how many differ
// and where the first is.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

namespace {

using Pixels = std::unique_ptr<unsigned char, void (*)(void*)>;

int Same(const char* a, const char* b) {
  int wa = 0, ha = 0, wb = 0, hb = 0, n = 0;
  Pixels pa(stbi_load(a, &wa, &ha, &n, 4), stbi_image_free);
  Pixels pb(stbi_load(b, &wb, &hb, &n, 4), stbi_image_free);
  if (!pa || !pb) {
    std::fprintf(stderr, "png_check: cannot read %s\n", pa ? b : a);
    return 1;
  }
  if (wa != wb || ha != hb) {
    std::fprintf(stderr, "png_check: %s is %dx%d, %s %dx%d\n", a, wa, ha, b, wb, hb);
    return 1;
  }
  long differ = 0, first = -1;
  const long count = static_cast<long>(wa) * ha;
  for (long i = 0; i < count; ++i) {
    if (std::memcmp(pa.get() + i * 4, pb.get() + i * 4, 4) != 0) {
      if (first < 0) first = i;
      ++differ;
    }
  }
  if (differ > 0) {
    std::fprintf(stderr, "png_check: %s and %s differ in %ld of %ld pixels, first at (%ld, %ld) from the top left\n", a,
                 b, differ, count, first % wa, first / wa);
    return 1;
  }
  std::printf("png_check: %s and %s hold the same %dx%d pixels\n", a, b, wa, ha);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--same") == 0) return Same(argv[2], argv[3]);
  if (argc != 2 && argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: png_check FILE [WIDTH HEIGHT [STRIP]] | --same A B\n");
    return 2;
  }
  int w = 0, h = 0, n = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(argv[1], &w, &h, &n, 3), stbi_image_free);
  if (!pixels) {
    std::fprintf(stderr, "png_check: cannot read %s\n", argv[1]);
    return 1;
  }
  if (argc == 4 && (w != std::atoi(argv[2]) || h != std::atoi(argv[3]))) {
    std::fprintf(stderr, "png_check: %s is %dx%d, not %sx%s\n", argv[1], w, h, argv[2], argv[3]);
    return 1;
  }
  std::set<int> colors;
  double sum = 0, sum2 = 0;
  const long count = static_cast<long>(w) * h;
  for (long i = 0; i < count; ++i) {
    const unsigned char* p = pixels.get() + i * 3;
    // Colours are counted at 5 bits a channel, so dithering noise does not count as detail.
    colors.insert(((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3));
    const double y = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    sum += y;
    sum2 += y * y;
  }
  const double mean = sum / static_cast<double>(count);
  const double spread = std::sqrt(std::max(0.0, sum2 / static_cast<double>(count) - mean * mean));
  std::printf("png_check: %s %dx%d, %zu colours, brightness %.1f +- %.1f\n", argv[1], w, h, colors.size(), mean,
              spread);
  if (colors.size() < 64 || spread < 8.0) {
    std::fprintf(stderr, "png_check: %s looks blank\n", argv[1]);
    return 1;
  }
  if (argc == 5) {
    const int strip = std::atoi(argv[4]);
    if (strip <= 4 || strip + 8 > h) {
      std::fprintf(stderr, "png_check: no room for a strip of %d rows\n", strip);
      return 2;
    }
    // Share of light pixels in a row (the row counts from the top).
    const auto light = [&](int row) {
      int n = 0;
      for (int x = 0; x < w; ++x) {
        const unsigned char* p = pixels.get() + (static_cast<long>(row) * w + x) * 3;
        n += p[0] > 215 && p[1] > 215 && p[2] > 200;
      }
      return static_cast<double>(n) / w;
    };
    // Rows clear of the lettering and of the dark edge along the strip's foot.
    const double inside = std::min(light(2), light(strip * 17 / 20)), below = light(strip + 4);
    std::printf("png_check: light share %.2f in the top strip, %.2f under it\n", inside, below);
    if (inside < 0.9 || below > 0.5) {
      std::fprintf(stderr, "png_check: %s has no light strip of %d rows at the top\n", argv[1], strip);
      return 1;
    }
  }
  return 0;
}
