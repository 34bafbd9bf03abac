// ContentList: a game's content as its renderer and its sound driver are handed it: every mesh,
// image and sound by name, with how each is used, in the order each is best made ahead of its
// first use. The makers build each thing by its name (BuildMesh, BuildImage, BuildSound); the game
// says what there is and how it uses it (game::Content()), and the renderer and the sound driver
// follow the list and name no content of their own but their own parts (the renderer's sky, plain
// white and the pointer's sight). A name the list leaves out still works: it is made at its first
// use, as anything not made ahead is.
#pragma once

#include <string>
#include <vector>

namespace eng {

// How an image is used, which decides where a renderer keeps it.
enum class ImageUse {
  Sprite,     // a picture of the interface, a world sprite or a particle's puff: on a sprite sheet
  Texture,    // worn by meshes: tiled, with its whole chain of mipmaps
  NormalMap,  // the slopes a mesh's surface wears with its texture (the water look), tiled like it
};

struct MeshEntry {
  std::string name;
};

struct ImageEntry {
  std::string name;
  ImageUse use = ImageUse::Sprite;
  // Carries letters or digits in the face the front end hands in (the digit strip a drum wears,
  // the dial's numbers): painted once the font is in, plainer without one.
  bool lettered = false;
  bool opaque = false;  // every texel fully opaque: nothing behind it shows through
};

struct SoundEntry {
  std::string name;
  float seconds = 0.0f;  // its length; a loop repeats after it
  bool loop = false;     // made to repeat without a click
};

struct ContentList {
  std::vector<MeshEntry> meshes;
  std::vector<ImageEntry> images;
  std::vector<SoundEntry> sounds;
};

}  // namespace eng
