# The structure check: every quoted include of src/, bench/, fuzz/ and examples/ held against the
# layers. `make test` runs it (the test "structure"); by hand, in any configured build folder:
#   cmake --build BUILD --target check-structure
# or, given the game's parts as a configure writes them (BUILD/structure/GameParts.cmake):
#   cmake -DROOT=. -DPARTS=BUILD/structure/GameParts.cmake -DKNOWN=cmake/KnownIncludes.cmake -P cmake/Structure.cmake
#
# The rules, each include judged by the folder it is in and the folder it names:
#   1. The browser's driver (platform/web) includes nothing of the desktop's (platform/desktop):
#      what both use lives in a neutral place.
#   2. The engine, the renderer and the platform drivers include no game folder, none of the game's
#      words and no content names: the game hands them what they need. A driver may include the
#      door (game/Game.h); the engine and the renderer know no game at all.
#   3. Outside the game's folders (the subsystems, the words, the scenes) nothing includes a game
#      header: the door is the way in. Tests are not looked at: they include what they test.
#   4. A game folder includes its own headers and those of the libraries its target links
#      (src/<folder>/CMakeLists.txt), nothing else: a new use of another subsystem is a new link,
#      said and explained there.
#   5. The host (src/host) stands between the drivers and what they share: the engine, the
#      renderer, the content, the shared front-end pieces and the headless input include no host
#      header, and the host includes no front end's own driver.
# PARTS names the game's folders (GAME_PARTS, the door "game" among them) and, for each, the
# folders its library links (GAME_USES_<folder>). KNOWN, if given, lists includes that break a
# rule today and are on their way out (KNOWN_INCLUDES, "file > include"): they are let through, and
# one that is no longer there fails the check until it is taken off the list.
cmake_minimum_required(VERSION 3.25)

foreach(var ROOT PARTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "structure: give -D${var}=...; see the head of cmake/Structure.cmake")
  endif()
endforeach()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
include(${PARTS})
if(NOT GAME_PARTS)
  message(FATAL_ERROR "structure: ${PARTS} names no game folder (GAME_PARTS)")
endif()
set(KNOWN_INCLUDES)
if(DEFINED KNOWN AND NOT KNOWN STREQUAL "")
  include(${KNOWN})
endif()

set(game_headers ${GAME_PARTS})
list(REMOVE_ITEM game_headers game)  # the door is the one game header others may include
set(low_layers engine render)

# The folder a path belongs to: "platform/web" for src/platform/web/... (or platform/web/... as an
# include names it), "flow" for src/flow/..., "bench" for bench/...; "" for a bare file name (an
# include of a file beside the includer).
function(folder_of path out)
  set(rest "${path}")
  if(rest MATCHES "^src/(.*)$")
    set(rest "${CMAKE_MATCH_1}")
  endif()
  if(rest MATCHES "^platform/([^/]+)/")
    set(${out} "platform/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(rest MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The line of `file` where `text` first stands.
function(line_of file text out)
  file(READ ${ROOT}/${file} content)
  string(FIND "${content}" "${text}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX REPLACE "[^\n]" "" newlines "${before}")
  string(LENGTH "${newlines}" n)
  math(EXPR n "${n} + 1")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT} LIST_DIRECTORIES false
     ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp
     ${ROOT}/examples/*.h ${ROOT}/examples/*.cpp)
list(SORT files)

set(problems)
set(seen_known)
set(checked 0)
foreach(file ${files})
  folder_of(${file} from)
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(include ${CMAKE_MATCH_1})
    math(EXPR checked "${checked} + 1")
    folder_of(${include} to)
    if(to STREQUAL "" OR to STREQUAL from)
      continue()
    endif()
    set(why)
    if(from STREQUAL "platform/web" AND to STREQUAL "platform/desktop")
      set(why "the browser's driver includes nothing of the desktop's (what both use belongs in a neutral place)")
    elseif(to STREQUAL "host" AND (from IN_LIST low_layers OR from MATCHES "^(assets|content|platform/common|platform/headless)$"))
      set(why "${from} stands below the host, which is built on it: the host includes it, never the other way")
    elseif(from STREQUAL "host" AND to MATCHES "^platform/(desktop|web|template|trace)$")
      set(why "the host is what every front end shares: it includes no front end's own driver")
    elseif(from IN_LIST low_layers OR from MATCHES "^platform/")
      if(to IN_LIST game_headers OR to STREQUAL "content" OR (to STREQUAL "game" AND from IN_LIST low_layers))
        set(why "${from} knows no game header and no content names (the game hands it what it needs)")
      endif()
    elseif(from IN_LIST GAME_PARTS)
      if(NOT to IN_LIST GAME_USES_${from})
        string(REPLACE ";" ", " uses "${GAME_USES_${from}}")
        if(uses STREQUAL "")
          set(uses "nothing")
        endif()
        set(why "${from} uses only its own headers and what its library links: ${uses} "
                "(a new use is a new link in src/${from}/CMakeLists.txt, with its reason)")
        string(REPLACE ";" "" why "${why}")
      endif()
    elseif(to IN_LIST game_headers)
      set(why "outside the game's folders the game is reached through its door, game/Game.h")
    endif()
    if(NOT why)
      continue()
    endif()
    set(entry "${file} > ${include}")
    if(entry IN_LIST KNOWN_INCLUDES)
      list(APPEND seen_known "${entry}")
      continue()
    endif()
    line_of(${file} "${line}" at)
    list(APPEND problems "${file}:${at}: includes \"${include}\": ${why}")
  endforeach()
endforeach()

foreach(entry ${KNOWN_INCLUDES})
  if(NOT entry IN_LIST seen_known)
    list(APPEND problems "${entry}: a known exception no longer found, take it off the list in ${KNOWN}")
  endif()
endforeach()

list(LENGTH files file_count)
list(LENGTH seen_known known_count)
if(problems)
  foreach(p ${problems})
    message(NOTICE "${p}")
  endforeach()
  list(LENGTH problems n)
  message(FATAL_ERROR "structure: ${n} forbidden includes or stale exceptions (of ${checked} includes in "
                      "${file_count} files; ${known_count} known exceptions let through)")
endif()
message(STATUS "structure: ${checked} includes in ${file_count} files keep to the layers "
               "(${known_count} known exceptions let through)")
