# The build-date header as the build writes it: the day of the build, and the file left
# alone (not even touched) while the day stays the same, so nothing recompiles for it.
#   cmake -DSCRIPT=<builddate.cmake> -DWORK=<scratch folder> -P check_builddate.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(header "${WORK}/builddate.h")

function(build_on epoch)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch} TZ=UTC
                          ${CMAKE_COMMAND} -DOUT=${header} -P ${SCRIPT}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the build-date script failed: ${rc}")
  endif()
endfunction()

function(expect_day day)
  file(READ "${header}" text)
  if(NOT text MATCHES "#define TARVIK_BUILD_DATE \"${day}\"\n")
    message(FATAL_ERROR "expected the day ${day}, the header holds:\n${text}")
  endif()
endfunction()

build_on(1781352000)  # 2026-06-13 12:00 UTC
expect_day("2026/06/13")

# Same day again: the header keeps its old modification time.
execute_process(COMMAND touch -d "2001-02-03 04:05:06" "${header}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot set the header's time")
endif()
build_on(1781380800)  # 2026-06-13 20:00 UTC
file(TIMESTAMP "${header}" stamp "%Y-%m-%d" UTC)
if(NOT stamp STREQUAL "2001-02-03")
  message(FATAL_ERROR "the header was rewritten on the same day (${stamp})")
endif()
expect_day("2026/06/13")

build_on(1781438400)  # 2026-06-14 12:00 UTC
expect_day("2026/06/14")
