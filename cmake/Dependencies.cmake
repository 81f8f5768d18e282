# The Debian packages the game is built on. Only the engine and platform layers
# include these headers, and only from their sources.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Bullet REQUIRED)
find_package(yaml-cpp REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(Freetype REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-i18n icu-uc)

find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_path(RECAST_INCLUDE Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_path(STB_INCLUDE stb_image.h PATH_SUFFIXES stb REQUIRED)
find_path(FCCP_INCLUDE csv.h PATH_SUFFIXES libfccp REQUIRED)

# What every layer may see in its headers: the standard library, glm, Boost.Describe, fmt.
add_library(railhead_deps_public INTERFACE)
add_library(railhead::deps_public ALIAS railhead_deps_public)
target_link_libraries(railhead_deps_public INTERFACE fmt::fmt Boost::headers Threads::Threads)
target_compile_definitions(railhead_deps_public INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

# What sources may use.
add_library(railhead_deps_private INTERFACE)
add_library(railhead::deps_private ALIAS railhead_deps_private)
target_include_directories(railhead_deps_private INTERFACE ${RECAST_INCLUDE} ${STB_INCLUDE} ${FCCP_INCLUDE}
  ${BULLET_INCLUDE_DIRS})
target_link_libraries(railhead_deps_private INTERFACE
  SDL2::SDL2 PkgConfig::GLES PkgConfig::OPENAL PkgConfig::ICU
  ${BULLET_LIBRARIES} ${RECAST_LIB} ${DETOUR_CROWD_LIB} ${DETOUR_LIB}
  yaml-cpp spdlog::spdlog OpenSSL::Crypto ZLIB::ZLIB SQLite::SQLite3
  nlohmann_json::nlohmann_json CLI11::CLI11 Freetype::Freetype)
