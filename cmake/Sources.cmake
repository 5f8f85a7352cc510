# A library is every .cpp under its folders; new files are picked up without editing CMake.
function(lanesweep_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  # The browser build leaves out what only runs natively; platform/web only runs there.
  if(EMSCRIPTEN)
    foreach(pattern ${LANESWEEP_WEB_LEFT_OUT})
      list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "/platform/web/")
  endif()
  if(NOT sources)  # a folder set with no code yet still makes a library
    set(empty_source ${CMAKE_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${empty_source} "")
    list(APPEND sources ${empty_source})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_include_directories(${name} SYSTEM PUBLIC ${LANESWEEP_STB_INCLUDE})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${LANESWEEP_WARNINGS})
  lanesweep_link_check(${name})
endfunction()

# A library's link check: a program that links every object of the library and only
# the libraries it declares, so a call into a folder its layer may not use is an
# undefined symbol here even when no program of the game happens to pull that object.
function(lanesweep_link_check name)
  # The browser build's stand-ins for native-only parts live in platform/web, beside
  # the libraries they complete: there only the program links.
  if(EMSCRIPTEN)
    return()
  endif()
  set(empty_main ${CMAKE_BINARY_DIR}/link_check_main.cpp)
  if(NOT EXISTS ${empty_main})
    file(WRITE ${empty_main} "int main() { return 0; }\n")
  endif()
  add_executable(${name}_link_check ${empty_main})
  set_target_properties(${name}_link_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link_check)
  target_link_libraries(${name}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
endfunction()
