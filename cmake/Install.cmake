# Install layout, the build folder's mirror of it, and the Debian package.
#
#   P/bin/lanesweep, P/bin/lanesweep-material-server
#   P/share/lanesweep/            tables, skins, art, scripts (the source tree's data/)
#   P/share/applications/lanesweep.desktop, P/share/icons/hicolor/scalable/apps/lanesweep.svg
#
# The programs find P/share/lanesweep from their own place (platform/engine/ResourceFolder.h),
# so an install can be moved or unpacked anywhere. The build folder gets the same shape:
# share/lanesweep there is a link to data/, so bin/ runs from the build folder without a
# compiled-in path, and edits to the tables show at the next start.
include(GNUInstallDirs)

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/share/lanesweep SYMBOLIC)

install(TARGETS lanesweep lanesweep-material-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lanesweep)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/desktop/lanesweep.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/desktop/lanesweep.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The libraries the game opens at run time (SharedLibrary) rather than links, by the
# names it opens them with: dpkg-shlibdeps cannot see them, so their Debian packages are
# looked up here, from the files this machine has. Add a name here when the code opens
# a new library.
set(LANESWEEP_OPENED_LIBRARIES
  libSDL2-2.0.so.0 libSDL2_ttf-2.0.so.0 libcurl.so.4 librsvg-2.so.2 libcairo.so.2
  libavutil.so.57 libavcodec.so.59 libavformat.so.59 libswscale.so.6 libswresample.so.4)
# Files the game reads from other packages.
set(LANESWEEP_USED_FILES /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

function(lanesweep_package_of file out)
  execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    message(STATUS "package: no Debian package holds ${file}; the .deb does not name it")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "^([^:,]+).*" "\\1" owner "${owner}")
  set(${out} ${owner} PARENT_SCOPE)
endfunction()

set(opened_packages "")
foreach(name ${LANESWEEP_OPENED_LIBRARIES})
  find_library(opened_${name} NAMES ${name})
  if(opened_${name})
    get_filename_component(real ${opened_${name}} REALPATH)
    lanesweep_package_of(${real} package)
  else()
    lanesweep_package_of(${name} package)
  endif()
  list(APPEND opened_packages ${package})
endforeach()
foreach(file ${LANESWEEP_USED_FILES})
  lanesweep_package_of(${file} package)
  list(APPEND opened_packages ${package})
endforeach()
list(REMOVE_DUPLICATES opened_packages)
list(JOIN opened_packages ", " opened_depends)

set(CPACK_PACKAGE_NAME lanesweep)
set(CPACK_PACKAGE_VERSION ${LANESWEEP_VERSION})
set(CPACK_PACKAGE_VENDOR "Lane Sweep 3D")
set(CPACK_PACKAGE_CONTACT "Lane Sweep 3D developers <lanesweep@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lane Sweep 3D: steer down the road and push the props into the gates")
set(CPACK_PACKAGE_DESCRIPTION "A casual 3D game played with the mouse in a window, or headless by a bot.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY lanesweep)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Linked libraries come from dpkg-shlibdeps; the opened ones are added to them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${opened_depends}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libasound2")
set(CPACK_GENERATOR DEB)
include(CPack)
