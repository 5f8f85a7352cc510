# Every library the platform stands on; all are Debian packages installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
# zlib (libpng's own): CRC-32 checksums of the store's rows.
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(Bullet REQUIRED)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# PNG frames: libpng lets a run pick a fast zlib level and one row filter.
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
# SVG art of the interface, rasterised at start.
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
# Video adverts: FFmpeg's decoders and encoders, opened at run time like the window's libraries.
pkg_check_modules(LIBAV REQUIRED libavformat libavcodec libswscale libswresample libavutil)
# Drawing: OpenGL ES 3.0 through EGL (off-screen) or SDL's window context, on Mesa.
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
# Loopback HTTP(S) servers for the network tests.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

add_library(lanesweep_bullet INTERFACE)
target_include_directories(lanesweep_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(lanesweep_bullet INTERFACE ${BULLET_LIBRARIES})

# SDL2, SDL2_ttf, libcurl, librsvg and cairo are loaded only by the runs that use
# them (platform/engine/SharedLibrary.h): their headers, no link.
add_library(lanesweep_on_demand INTERFACE)
target_include_directories(lanesweep_on_demand SYSTEM INTERFACE
  ${SDL2_INCLUDE_DIRS} ${SDL2_TTF_INCLUDE_DIRS} ${CURL_INCLUDE_DIRS} ${RSVG_INCLUDE_DIRS} ${LIBAV_INCLUDE_DIRS})
target_compile_options(lanesweep_on_demand INTERFACE ${SDL2_CFLAGS_OTHER} ${RSVG_CFLAGS_OTHER})
target_link_libraries(lanesweep_on_demand INTERFACE ${CMAKE_DL_LIBS})

set(LANESWEEP_PLATFORM_LIBS
  Threads::Threads SQLite::SQLite3 nlohmann_json::nlohmann_json fmt::fmt lanesweep_on_demand
  lanesweep_bullet PkgConfig::NETTLE PkgConfig::LIBZIP PkgConfig::LIBPNG ZLIB::ZLIB PkgConfig::EGL PkgConfig::GLESV2)
# stb is header-only; its headers live in /usr/include/stb.
set(LANESWEEP_STB_INCLUDE /usr/include/stb)
