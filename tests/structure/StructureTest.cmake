# The structure check (cmake/Structure.cmake) on a small tree with one forbidden include: it fails
# and names the file, the line and the include, lets a known exception through and only it, and
# fails on a known exception that is no longer there.
#   cmake -DCHECK=cmake/Structure.cmake -DFIXTURE=tests/structure/fixture -P tests/structure/StructureTest.cmake
set(forbidden "src/flow/Reloj.cpp:6: includes \"radar/Radar.h\": flow uses only its own headers and what its library links: words, engine ")
set(known "src/platform/web/Page.cpp:2: includes \"platform/desktop/Sound.h\": the browser's driver includes nothing of the desktop's")
set(stale "src/render/Gone.cpp > content/Names.h: a known exception no longer found")

# Each case: its name, the list of known exceptions it gives, and the lines the check must print
# (no other problem line may come).
set(cases "with_known_exceptions" "without_known_exceptions" "with_a_stale_exception")
set(with_known_exceptions_known ${FIXTURE}/Known.cmake)
set(with_known_exceptions_lines "${forbidden}")
set(without_known_exceptions_known "")
set(without_known_exceptions_lines "${forbidden}" "${known}")
set(with_a_stale_exception_known ${FIXTURE}/KnownStale.cmake)
set(with_a_stale_exception_lines "${forbidden}" "${stale}")

set(failed 0)
foreach(case ${cases})
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -DPARTS=${FIXTURE}/Parts.cmake -DKNOWN=${${case}_known}
                          -P ${CHECK}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(text "${out}${err}")
  set(wrong)
  if(code EQUAL 0)
    list(APPEND wrong "the check passed")
  endif()
  set(expected 0)
  foreach(line ${${case}_lines})
    math(EXPR expected "${expected} + 1")
    string(FIND "${text}" "${line}" at)
    if(at EQUAL -1)
      list(APPEND wrong "no line \"${line}\"")
    endif()
  endforeach()
  string(REGEX MATCHALL "\n(src/[^\n]*)" problems "\n${text}")
  list(LENGTH problems count)
  if(NOT count EQUAL expected)
    list(APPEND wrong "${count} problem lines instead of ${expected}")
  endif()
  if(wrong)
    math(EXPR failed "${failed} + 1")
    string(REPLACE ";" "\n  " wrong "${wrong}")
    message(NOTICE "${case}: FAILED\n  ${wrong}\nthe check said:\n${text}")
  else()
    message(NOTICE "${case}: ok")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed} cases of the structure check failed")
endif()
