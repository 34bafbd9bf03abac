# Includes that break a rule of the structure check (cmake/Structure.cmake) today, each on its way
# out. The check lets these through and fails on any other; one that is no longer in the tree fails
# it too, until it is taken off this list, so the list only shrinks.
set(KNOWN_INCLUDES
  # Rule 2: the renderer and the sound driver still pick content by its names, until the game hands
  # them a description of its content.
  "src/platform/common/AlAudio.cpp > content/SoundNames.h"
  "src/render/ContentCache.cpp > content/ImageNames.h"
  "src/render/ContentCache.cpp > content/MeshNames.h"
  "src/render/Renderer.cpp > content/ImageNames.h"
)
