# Writes the browser folder: cmake -DPAGE=... -DPROGRAM=... -DMADE=... -DOUT=... -P Folder.cmake
# Every file goes in as built; the offline worker lists them all under a name made from their
# contents, so a new build replaces the browser's old copy whole.
set(files index.html manifest.webmanifest artillero.js artillero.wasm font.ttf icon-192.png icon-512.png)
file(MAKE_DIRECTORY ${OUT})
file(GLOB stale ${OUT}/*)
if(stale)
  file(REMOVE ${stale})
endif()
file(COPY ${PAGE}/index.html ${PAGE}/manifest.webmanifest DESTINATION ${OUT})
file(COPY ${PROGRAM}/artillero.js ${PROGRAM}/artillero.wasm DESTINATION ${OUT})
file(COPY ${MADE}/font.ttf ${MADE}/icon-192.png ${MADE}/icon-512.png DESTINATION ${OUT})

set(digests "")
set(ARTILLERO_WEB_FILES "'./'")
foreach(f ${files})
  file(SHA256 ${OUT}/${f} digest)
  string(APPEND digests "${digest}")
  string(APPEND ARTILLERO_WEB_FILES ", '${f}'")
endforeach()
string(SHA256 ARTILLERO_WEB_VERSION "${digests}")
string(SUBSTRING ${ARTILLERO_WEB_VERSION} 0 16 ARTILLERO_WEB_VERSION)
configure_file(${PAGE}/sw.js.in ${OUT}/sw.js @ONLY)
