# The board's firmware volume.

set(VOLUME_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/volume.manifest)
set(VOLUME_TOOLS ${CMAKE_SOURCE_DIR}/tools/pack_volume.py ${CMAKE_SOURCE_DIR}/tools/firmware_volume.py)
if(VANTREL_TARGET STREQUAL "firmware")
  cmake_path(GET CMAKE_BINARY_DIR PARENT_PATH IMAGES_DIR)
  set(VOLUME_DIR ${IMAGES_DIR})
else()
  set(IMAGES_DIR ${CMAKE_BINARY_DIR}/placeholders)
  set(VOLUME_DIR ${CMAKE_BINARY_DIR})
endif()
set(PACK_VOLUME ${PYTHON} ${CMAKE_SOURCE_DIR}/tools/pack_volume.py ${VOLUME_MANIFEST}
                --define GENERATED=${GENERATED_DIR} --define IMAGES=${IMAGES_DIR})

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VOLUME_MANIFEST})
execute_process(COMMAND ${PACK_VOLUME} --list-inputs OUTPUT_VARIABLE VOLUME_INPUTS COMMAND_ERROR_IS_FATAL ANY)

# The simulator runs a function in place of each image, so on the host the volume needs only something in its place.
if(VANTREL_TARGET STREQUAL "host")
  foreach(input IN LISTS VOLUME_INPUTS)
    cmake_path(IS_PREFIX IMAGES_DIR ${input} is_image)
    if(is_image)
      cmake_path(GET input FILENAME name)
      file(CONFIGURE OUTPUT ${input} CONTENT "MZ ${name}")
    endif()
  endforeach()
endif()

# Packs the manifest into `output`; further arguments go to the packer.
function(vantrel_volume target output)
  add_custom_command(OUTPUT ${output} COMMAND ${PACK_VOLUME} --output ${output} ${ARGN}
                     DEPENDS ${VOLUME_MANIFEST} ${VOLUME_TOOLS} ${VOLUME_INPUTS} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

vantrel_volume(volume ${VOLUME_DIR}/board.fv)
# For the tests of a driver that cannot start.
vantrel_volume(volume_without_setup_data ${CMAKE_BINARY_DIR}/no_setup_data.fv
               --without FE612B72-203C-47B1-8560-A66D946EB371)

set(header ${GENERATED_DIR}/board/volume_files.h)
file(MAKE_DIRECTORY ${GENERATED_DIR}/board)
add_custom_command(OUTPUT ${header} COMMAND ${PACK_VOLUME} --header ${header}
                   DEPENDS ${VOLUME_MANIFEST} ${VOLUME_TOOLS} VERBATIM)
add_custom_target(volume_header DEPENDS ${header})
add_dependencies(generated_headers volume_header)
