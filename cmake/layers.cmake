# The layers of the main program, each a static library that sees only the headers of the
# layers it links. A layer's headers are reached through an include root of its own that holds
# nothing but a link to its folder, so "#include "register/Palomas1.h"" from a layer that does
# not link the register fails to compile.

set(LAYER_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/layers)

# Gives target the include root of the folder src/<dir> (PUBLIC: whoever links it sees it).
function(tarvelin_layer_headers target dir)
  set(root ${LAYER_INCLUDE_ROOT}/${dir})
  if(NOT EXISTS ${root}/${dir})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# The sources of the folder src/<dir>.
function(tarvelin_sources out dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A subsystem: the library <dir>_lib made of the folder's files (none when it has no source
# yet). It links common and the platform only; the shell links every subsystem.
function(tarvelin_subsystem dir)
  tarvelin_sources(sources ${dir})
  if(NOT sources)
    return()
  endif()
  add_library(${dir}_lib STATIC ${sources})
  tarvelin_layer_headers(${dir}_lib ${dir})
  target_link_libraries(${dir}_lib PUBLIC common)
  set_property(GLOBAL APPEND PROPERTY TARVELIN_SUBSYSTEM_LIBS ${dir}_lib)
endfunction()
