// Version: what the game calls itself, from the build (the project's version in CMake, and the
// source revision when it was built from a git checkout).
#pragma once

#include <string>

namespace version {

// "0.1.0": the project's version, the one number the packages, the metainfo and the manual use.
const char* Number();
// The commit it was built from ("3f2a9c1", with "-modified" when tracked files differed from
// it); empty when built outside a git checkout (a source archive).
const char* Revision();
// "0.1.0 (3f2a9c1)", or just the number: what --version prints and the title console shows.
std::string Label();

}  // namespace version
