# vortane_library(NAME [SUBFOLDERS] DEPS dep...): one static library made of every .cpp in the
# calling folder; with SUBFOLDERS also of those in its subfolders (a library that lays its files out
# in folders by job). Headers are included from the repository root ("engine/core/Log.h"), so a
# folder's include path says which layer it belongs to.
function(vortane_library name)
  cmake_parse_arguments(ARG "SUBFOLDERS" "" "DEPS" ${ARGN})
  if(ARG_SUBFOLDERS)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VORTANE_LIBRARIES ${name})
endfunction()

# Adds every subfolder of the calling folder that has a CMakeLists.txt, in name order.
function(vortane_add_subfolders)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  list(SORT children)
  foreach(child ${children})
    get_filename_component(dir "${child}" DIRECTORY)
    add_subdirectory("${dir}")
  endforeach()
endfunction()
