# Run at each build (cmake -DSOURCE=... -DOUT=... -P Revision.cmake): writes OUT, a header that
# holds the source revision, only when it changed, so that a build of an unchanged checkout
# compiles nothing again. The revision is the short commit of a git checkout of SOURCE itself
# (not of a repository around an unpacked archive), "-modified" when tracked files differ from
# it; empty without one.
set(revision "")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE} rev-parse --show-toplevel --short HEAD
                  RESULT_VARIABLE failed OUTPUT_VARIABLE lines ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT failed)
    string(REPLACE "\n" ";" lines "${lines}")
    list(GET lines 0 top)
    list(GET lines 1 commit)
    file(REAL_PATH ${SOURCE} source)
    file(REAL_PATH ${top} top)
    if(top STREQUAL source)
      set(revision ${commit})
      execute_process(COMMAND ${GIT} -C ${SOURCE} status --porcelain --untracked-files=no
                      OUTPUT_VARIABLE changes ERROR_QUIET)
      if(NOT changes STREQUAL "")
        string(APPEND revision "-modified")
      endif()
    endif()
  endif()
endif()
file(CONFIGURE OUTPUT ${OUT} CONTENT "// Made by the build from the source checkout.\n#pragma once\n\ninline constexpr const char* kRevision = \"${revision}\";\n")
