# Warnings are errors in our own code; third-party headers come in as system headers.
function(artillero_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GCC" OR CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 at -O2/-O3 reports overlaps inside std::string's own inlined copies (a known false
    # positive of its -Wrestrict); keep it a warning so optimised builds still stop on real ones.
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-restrict)
  endif()
  if(EMSCRIPTEN)
    # Emscripten's libc++ has only <experimental/coroutine> (engine/CoroutineSupport.h picks it), and
    # its clang calls every coroutine built on it deprecated.
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
endfunction()
