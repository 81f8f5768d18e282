# Precompiled headers: the standard library, fmt, Boost.Describe and glm (cmake/Precompiled.h) are
# parsed once for the whole build instead of once in every source. A small object library holds
# each precompiled header, and the targets that include it read that one copy.
option(RAILHEAD_PCH "Precompile the common library headers" ON)

# GCC forgets, for code it reads from a precompiled header, that the code lies in a system header,
# so at -O2 and above the false alarms that it keeps quiet about in the standard library's string
# copies come through as errors. With the header precompiled those warnings are off; a build
# without it (RAILHEAD_PCH=OFF) still gives them.
if(RAILHEAD_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND RAILHEAD_WARNINGS -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow)
endif()

# Makes `name` hold a precompiled header of `HEADERS`, compiled with what `LIBRARIES` bring and
# `OPTIONS` (the warnings by default). Targets that read it must be compiled with the same options
# and must not define any of its macros differently.
function(railhead_precompiled_headers name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LIBRARIES;OPTIONS")
  if(NOT RAILHEAD_PCH)
    return()
  endif()
  if(NOT arg_OPTIONS)
    set(arg_OPTIONS ${RAILHEAD_WARNINGS})
  endif()
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/Empty.cpp)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  target_compile_options(${name} PRIVATE ${arg_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

# Lets `target` read the precompiled headers of `holder` (the common ones by default).
function(railhead_precompiled target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FROM" "")
  if(NOT RAILHEAD_PCH)
    return()
  endif()
  if(NOT arg_FROM)
    set(arg_FROM railhead_pch)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${arg_FROM})
endfunction()

railhead_precompiled_headers(railhead_pch HEADERS ${CMAKE_SOURCE_DIR}/cmake/Precompiled.h
  LIBRARIES railhead::deps_public)
