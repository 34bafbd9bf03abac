// artillero_web_tool: the build steps of the browser folder that need the game's own code.
//
//   artillero_web_tool glyphs [FILE]           the characters the game draws, as pyftsubset's
//                                              --unicodes list (on standard output, or into FILE)
//   artillero_web_tool icon SIZE FILE          the home-screen icon (assets::PaintIcon), as an indexed PNG
//   artillero_web_tool check-font FULL PART    fails unless the font PART lays out every character
//                                              the game draws exactly as FULL does
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/Font.h"
#include "assets/Icon.h"
#include "assets/Png.h"

namespace {

// The height the game bakes its font at (the renderer's).
constexpr float kBakeHeight = 64.0f;

std::u32string Drawn() {
  std::u32string all;
  for (char32_t c = assets::kFirstAscii; c <= assets::kLastAscii; ++c) all += c;
  all += assets::kExtraCharacters;
  return all;
}

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

int Glyphs(const char* path) {
  std::string list;
  for (char32_t c : Drawn()) {
    char code[16];
    std::snprintf(code, sizeof code, "%sU+%04X", list.empty() ? "" : ",", static_cast<unsigned>(c));
    list += code;
  }
  FILE* out = path ? std::fopen(path, "w") : stdout;
  if (!out || std::fprintf(out, "%s\n", list.c_str()) < 0 || (path && std::fclose(out) != 0)) {
    std::fprintf(stderr, "artillero_web_tool: cannot write %s\n", path ? path : "the list");
    return 1;
  }
  return 0;
}

// The home-screen icon, as the desktop's: painted by the image code, written with a palette.
int Icon(int size, const std::string& path) {
  if (!assets::WriteIndexedPng(path, assets::PaintIcon(size))) {
    std::fprintf(stderr, "artillero_web_tool: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

bool SameQuads(const std::vector<assets::GlyphQuad>& a, const std::vector<assets::GlyphQuad>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const float d = std::fabs(a[i].x0 - b[i].x0) + std::fabs(a[i].x1 - b[i].x1) + std::fabs(a[i].y0 - b[i].y0) +
                    std::fabs(a[i].y1 - b[i].y1);
    if (d > 1e-3f) return false;
  }
  return true;
}

int CheckFont(const std::string& fullPath, const std::string& partPath) {
  assets::Font full, part;
  if (!full.Load(assets::ReadFontFile(fullPath), kBakeHeight) ||
      !part.Load(assets::ReadFontFile(partPath), kBakeHeight)) {
    std::fprintf(stderr, "artillero_web_tool: %s\n", (full.IsLoaded() ? part : full).Error().c_str());
    return 1;
  }
  int faults = 0;
  const std::u32string drawn = Drawn();
  for (char32_t c : drawn) {
    const assets::Glyph* a = full.FindGlyph(c);
    const assets::Glyph* b = part.FindGlyph(c);
    if (!a) continue;  // the full font lacks it too: the game draws '?' either way
    if (!b || std::fabs(a->advance - b->advance) > 1e-3f) {
      std::fprintf(stderr, "artillero_web_tool: %s lost or changed U+%04X\n", partPath.c_str(),
                   static_cast<unsigned>(c));
      ++faults;
    }
  }
  // Every pair, so that the kerning the game's texts get is kept too.
  for (char32_t first : drawn) {
    for (char32_t second : drawn) {
      const std::string pair = Utf8(first) + Utf8(second);
      if (!SameQuads(full.Layout(pair, 0, 0), part.Layout(pair, 0, 0))) {
        if (faults++ < 20)
          std::fprintf(stderr, "artillero_web_tool: %s lays out \"%s\" differently\n", partPath.c_str(), pair.c_str());
      }
    }
  }
  if (faults) std::fprintf(stderr, "artillero_web_tool: %d differences from %s\n", faults, fullPath.c_str());
  return faults ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.size() <= 2 && args[0] == "glyphs") return Glyphs(args.size() == 2 ? argv[2] : nullptr);
  if (args.size() == 3 && args[0] == "icon") {
    const int size = std::atoi(args[1].c_str());
    if (size >= 16 && size <= 1024) return Icon(size, args[2]);
  }
  if (args.size() == 3 && args[0] == "check-font") return CheckFont(args[1], args[2]);
  std::fprintf(stderr, "usage: artillero_web_tool glyphs [FILE] | icon SIZE FILE | check-font FULL PART\n");
  return 2;
}
