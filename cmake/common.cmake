# What the firmware and the host build share.

# Debian's Python modules are installed for this interpreter, whatever else is first on the path.
set(PYTHON /usr/bin/python3)
set(GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GENERATED_DIR})

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${CCACHE})
endif()

include_directories(${CMAKE_SOURCE_DIR} ${GENERATED_DIR})
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-unused-parameter
                    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)

# Everything that writes a header into GENERATED_DIR makes itself a dependency of this target.
add_custom_target(generated_headers)

# A static library of code that runs in firmware, or that could.
function(vantrel_library name)
  add_library(${name} STATIC ${ARGN})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
  add_dependencies(${name} generated_headers)
endfunction()

# The layers that each layer may include. tools/check_layers.py holds the includes to this table.
set(LAYERS_BELOW_engine platform)
set(LAYERS_BELOW_textui engine platform)
set(LAYERS_BELOW_boot textui engine platform)
set(LAYERS_BELOW_gui platform)
set(LAYERS_BELOW_app gui boot textui engine platform)
set(LAYERS_BELOW_update app gui boot textui engine platform)
set(LAYERS_BELOW_driver update app gui boot textui engine platform)
set(LAYERS_BELOW_board platform)

# The library of one layer: every source file in the folder of that name.
function(vantrel_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  if(sources)
    vantrel_library(${name} ${sources})
    target_link_libraries(${name} PUBLIC ${LAYERS_BELOW_${name}})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${LAYERS_BELOW_${name}})
  endif()
endfunction()

# Holds every include to the table above, whenever a source file changes.
function(vantrel_check_layers)
  foreach(layer IN ITEMS platform engine textui boot gui app update driver board)
    string(JOIN "," below ${LAYERS_BELOW_${layer}})
    list(APPEND table ${layer}=${below})
    list(APPEND patterns ${CMAKE_SOURCE_DIR}/${layer}/*.h ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(check ${CMAKE_SOURCE_DIR}/tools/check_layers.py)
  add_custom_command(
    OUTPUT layers.checked
    COMMAND ${PYTHON} ${check} ${CMAKE_SOURCE_DIR} ${table}
    COMMAND ${CMAKE_COMMAND} -E touch layers.checked
    DEPENDS ${check} ${sources}
    VERBATIM)
  add_custom_target(check_layers ALL DEPENDS layers.checked)
endfunction()
