# Writes the day of the build into a header, run by the build every time (not by the
# configure step, which may lie days back). The header is rewritten only when the day has
# changed, so an incremental build recompiles only what includes it, and only then.
#   cmake -DOUT=<header> -P builddate.cmake
# The day honours SOURCE_DATE_EPOCH, as reproducible builds set it.
if(NOT OUT)
  message(FATAL_ERROR "builddate.cmake: OUT is not set")
endif()
string(TIMESTAMP day "%Y/%m/%d")
set(content "// Generated at build time; do not edit.\n#define TARVIK_BUILD_DATE \"${day}\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
