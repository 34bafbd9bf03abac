# The browser build (Emscripten). Emscripten looks for headers and packages only in its own system
# root, which holds none of Debian's; the two header-only libraries the game uses (glm, stb) come in
# through a folder of links to just their directories, so nothing else of /usr/include leaks in.
set(ARTILLERO_DEBIAN_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${ARTILLERO_DEBIAN_HEADERS})
foreach(lib glm stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "The browser build needs Debian's ${lib} headers in /usr/include/${lib} (make web-build installs them)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${ARTILLERO_DEBIAN_HEADERS}/${lib} SYMBOLIC)
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${ARTILLERO_DEBIAN_HEADERS})

# A browser page has no desktop window and starts no thread; the tests and benchmarks run natively.
set(ARTILLERO_DESKTOP OFF)
set(ARTILLERO_THREADS OFF)
set(ARTILLERO_TESTS OFF)
set(ARTILLERO_BENCH OFF)

# Every byte of the browser's program is downloaded: its code is optimised across all its parts at
# the link (which takes out more than each part can alone), keeping each part's own choice of speed
# or size.
add_compile_options(-flto)
add_link_options(-flto)
