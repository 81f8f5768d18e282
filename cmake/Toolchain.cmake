# Compiler speed-ups and warnings shared by every target.
# ccache caches a source that reads a precompiled header only when told to trust the header's
# macros and time stamps, which it may: the build makes that header itself.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(ccache env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${ccache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ccache})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

# GCC 12 warns falsely about overlapping copies inside std::string at -O3 (a known false positive
# of its -Wrestrict), so that one warning is off.
set(RAILHEAD_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Only the fuzzing build uses clang; its warnings differ from GCC's and are not gated.
  set(RAILHEAD_WARNINGS -Wall -Wno-missing-field-initializers)
endif()

if(RAILHEAD_SANITIZE)
  add_compile_definitions(RAILHEAD_SANITIZED)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(RAILHEAD_TSAN)
  add_compile_definitions(RAILHEAD_SANITIZED)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(RAILHEAD_FUZZ)
  # Address sanitizer only: clang 14 cannot build coroutines with the undefined-behaviour one.
  add_compile_definitions(RAILHEAD_SANITIZED)
  add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address)
endif()
