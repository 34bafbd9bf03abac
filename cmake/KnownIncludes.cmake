# Includes that break a rule of the structure check (cmake/Structure.cmake) today, each on its way
# out. The check lets these through and fails on any other; one that is no longer in the tree fails
# it too, until it is taken off this list, so the list only shrinks.
set(KNOWN_INCLUDES
  # Rule 1: the browser's driver still stands on the desktop's window, input and sound driver,
  # until the pieces both use (key table, mouse and keyboard, gamepad, OpenAL) have a neutral place.
  "src/platform/web/WebApp.cpp > platform/desktop/AlAudio.h"
  "src/platform/web/WebApp.h > platform/desktop/DesktopApp.h"
  "src/platform/web/WebInput.h > platform/desktop/DesktopInput.h"
  "src/platform/web/WebInput.h > platform/desktop/Gamepad.h"
  # Rule 2: the renderer and the sound driver still pick content by its names, until the game hands
  # them a description of its content.
  "src/platform/desktop/AlAudio.cpp > content/SoundNames.h"
  "src/render/ContentCache.cpp > content/ImageNames.h"
  "src/render/ContentCache.cpp > content/MeshNames.h"
  "src/render/Renderer.cpp > content/ImageNames.h"
)
