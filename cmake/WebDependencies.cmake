# The browser build's libraries: static WebAssembly builds in the prefix scripts/web-deps
# makes (LANESWEEP_WEB_PREFIX), linked in; nothing is opened at run time. The prefix is
# named explicitly so that emscripten's own sdl2-config.cmake (its downloading port)
# is never picked up.
set(LANESWEEP_WEB_PREFIX "" CACHE PATH "the WebAssembly library prefix of scripts/web-deps")
if(NOT EXISTS "${LANESWEEP_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "browser build: LANESWEEP_WEB_PREFIX must name a prefix made by scripts/web-deps")
endif()
set(web_prefix ${LANESWEEP_WEB_PREFIX})

function(lanesweep_web_library name)
  add_library(web_${name} STATIC IMPORTED)
  set_target_properties(web_${name} PROPERTIES IMPORTED_LOCATION ${web_prefix}/lib/lib${name}.a)
endfunction()
foreach(lib SDL2 SDL2_ttf freetype BulletDynamics BulletCollision LinearMath sqlite3 zip png16 z nettle)
  lanesweep_web_library(${lib})
endforeach()

# libcurl's headers only: the transfers' types. In this build libcurl's calls that the
# engine makes are answered by platform/web (CurlOverFetch.cpp).
set(web_curl_headers ${CMAKE_BINARY_DIR}/curl-headers)
file(MAKE_DIRECTORY ${web_curl_headers})
if(NOT EXISTS ${web_curl_headers}/curl)
  find_path(native_curl_folder curl/curl.h PATHS /usr/include/x86_64-linux-gnu /usr/include/aarch64-linux-gnu /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
  if(NOT native_curl_folder)
    message(FATAL_ERROR "browser build: libcurl's headers are missing (apt-get install libcurl4-openssl-dev)")
  endif()
  file(CREATE_LINK ${native_curl_folder}/curl ${web_curl_headers}/curl SYMBOLIC)
endif()

add_library(lanesweep_web_libraries INTERFACE)
target_include_directories(lanesweep_web_libraries SYSTEM INTERFACE
  ${PROJECT_SOURCE_DIR}/platform/web/compat ${web_prefix}/include ${web_prefix}/include/SDL2
  ${web_prefix}/include/bullet ${web_prefix}/include/freetype2 ${web_curl_headers})
target_compile_definitions(lanesweep_web_libraries INTERFACE FMT_HEADER_ONLY LANESWEEP_WEB)
# Every file of this build sees the fillers for the C++ library's gaps first.
target_compile_options(lanesweep_web_libraries INTERFACE
  "SHELL:-include ${PROJECT_SOURCE_DIR}/platform/web/compat/LibcxxGaps.h"
  "SHELL:-include ${PROJECT_SOURCE_DIR}/platform/web/compat/PosixGaps.h"
  # Coroutines hand over to each other by tail calls (every current browser has them).
  -mtail-call
  # The coroutine mapping of the compat header is what clang 14 warns about; the other
  # two are clang's findings in code gcc builds without warnings.
  -Wno-deprecated-experimental-coroutine -Wno-unused-function -Wno-unused-private-field)
target_link_libraries(lanesweep_web_libraries INTERFACE
  web_SDL2_ttf web_freetype web_SDL2 web_BulletDynamics web_BulletCollision web_LinearMath
  web_sqlite3 web_zip web_png16 web_z web_nettle)

set(LANESWEEP_PLATFORM_LIBS lanesweep_web_libraries)
set(LANESWEEP_STB_INCLUDE ${web_prefix}/include/stb)
# Native-only sources: libraries opened at run time, the off-screen EGL context, the
# threaded HTTP client, processes, the SVG rasteriser (the art is rasterised when the
# page is built) and video decoding.
set(LANESWEEP_WEB_LEFT_OUT
  "/platform/(render|net|video)/[A-Za-z]*OnDemand\\.cpp$"
  "/platform/render/GlContext\\.cpp$"
  "/platform/render/VectorArt\\.cpp$"
  "/platform/net/HttpClient\\.cpp$"
  "/platform/engine/SharedLibrary\\.cpp$"
  "/platform/hostapp/MaterialServer\\.cpp$"
  "/platform/video/(VideoFile|VideoWriter|ClipWriter)\\.cpp$"
  "/foundation/ProcessStarter\\.cpp$")
