// Png: PNG output through stb_image_write.
#include "assets/Png.h"

#include <stb/stb_image_write.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

// stb_image_write's deflate, which its header leaves undeclared (StbImplementation.cpp builds it).
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int dataLength, int* outLength, int quality);

namespace assets {

namespace {

// Returns the raw register, without the final inversion PNG asks for; Chunk applies that with its
// XOR. The table is built once, on the first call.
std::uint32_t Crc(const std::uint8_t* data, size_t size, std::uint32_t crc = 0xFFFFFFFFu) {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // Each entry is its index run through eight single-bit steps, so the loop below can take a
      // whole byte per lookup.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  for (size_t i = 0; i < size; ++i) crc = kTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

// PNG stores integers with the highest byte first: a width of 640 (0x280) goes out as 00 00 02 80.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& body) {
  Put32(out, static_cast<std::uint32_t>(body.size()));
  // Taken after the length is written, because the checksum covers the type and body but not the
  // length.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc(&out[start], out.size() - start) ^ 0xFFFFFFFFu);
}

}  // namespace

bool WritePng(const std::string& path, const Image& image) {
  // The size check keeps the encoder from reading past the pixels.
  if (image.Empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) return false;
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

bool WriteIndexedPng(const std::string& path, const Image& image) {
  if (image.Empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) return false;
  // The palette: the image's colours, with as few low bits dropped as it takes to fit 256.
  const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  // Ordered by packed RGBA, so palette order depends only on the colours present, not on where
  // they appear.
  std::map<std::uint32_t, std::uint8_t> palette;
  std::uint8_t keep = 0xFF;
  // Reads `keep` by reference: the key changes with each pass, and the later index lookup uses the
  // mask the search settled on.
  const auto colour = [&](size_t i) {
    const std::uint8_t* p = &image.pixels[i * 4];
    return (std::uint32_t{static_cast<std::uint8_t>(p[0] & keep)} << 24) |
           (std::uint32_t{static_cast<std::uint8_t>(p[1] & keep)} << 16) |
           (std::uint32_t{static_cast<std::uint8_t>(p[2] & keep)} << 8) |
           std::uint32_t{static_cast<std::uint8_t>(p[3] & keep)};
  };
  // Sure to end: at 0xC0 each channel has four levels, so at most 4*4*4*4 = 256 colours remain.
  // With 0xFC, for example, 200 and 203 both become 200.
  for (;;) {
    palette.clear();
    bool fits = true;
    for (size_t i = 0; i < count && fits; ++i) {
      palette.emplace(colour(i), 0);
      fits = palette.size() <= 256;
    }
    if (fits) break;
    keep = static_cast<std::uint8_t>(keep << 1);
  }
  std::vector<std::uint8_t> plte, trns;
  bool seeThrough = false;
  int index = 0;
  for (auto& [rgba, at] : palette) {
    // The entries' final numbers, given in the same order as the colours are appended; at most 256
    // entries, so the index fits a byte.
    at = static_cast<std::uint8_t>(index++);
    plte.push_back(static_cast<std::uint8_t>(rgba >> 24));
    plte.push_back(static_cast<std::uint8_t>(rgba >> 16));
    plte.push_back(static_cast<std::uint8_t>(rgba >> 8));
    trns.push_back(static_cast<std::uint8_t>(rgba));
    seeThrough = seeThrough || trns.back() != 0xFF;
  }
  // One filter byte (none) before each row of indices.
  std::vector<std::uint8_t> rows;
  rows.reserve(count + static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    rows.push_back(0);
    // Every masked colour is already a key, so the lookup adds nothing.
    for (int x = 0; x < image.width; ++x)
      rows.push_back(
          palette[colour(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x))]);
  }
  int packedSize = 0;
  unsigned char* packed = stbi_zlib_compress(rows.data(), static_cast<int>(rows.size()), &packedSize, 9);
  if (!packed) return false;
  const std::vector<std::uint8_t> idat(packed, packed + packedSize);
  std::free(packed);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(image.width));
  Put32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits an index, a palette, deflate, no interlace
  Chunk(out, "IHDR", header);
  Chunk(out, "PLTE", plte);
  // Must stand between PLTE and IDAT; without it readers take every entry as opaque.
  if (seeThrough) Chunk(out, "tRNS", trns);
  Chunk(out, "IDAT", idat);
  Chunk(out, "IEND", {});
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  // Closing comes first so that it happens even after a short write, and it can itself report a
  // failed flush.
  return std::fclose(file) == 0 && written;
}

}  // namespace assets
