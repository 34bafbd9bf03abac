// artillero_data: the installed files the build makes with the game's own code.
//
//   artillero_data icon SIZE FILE                the menu icon, SIZE pixels square, as a PNG
//   artillero_data manual FILE DATE DOCDIR       the manual page artillero(6), from the table of
//                                                options --help prints
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Manual.h"
#include "assets/Icon.h"
#include "assets/Png.h"
#include "version/Version.h"

namespace {

int Icon(int size, const std::string& path) {
  if (!assets::WritePng(path, assets::PaintIcon(size))) {
    std::fprintf(stderr, "artillero_data: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

int Manual(const std::string& path, const std::string& date, const std::string& docDir) {
  const std::string page = app::ManualPage({version::Number(), date, docDir});
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out || std::fwrite(page.data(), 1, page.size(), out) != page.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "artillero_data: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "icon") {
    const int size = std::atoi(args[1].c_str());
    if (size >= 16 && size <= 1024) return Icon(size, args[2]);
  }
  if (args.size() == 4 && args[0] == "manual") return Manual(args[1], args[2], args[3]);
  std::fprintf(stderr, "usage: artillero_data icon SIZE FILE | manual FILE DATE DOCDIR\n");
  return 2;
}
