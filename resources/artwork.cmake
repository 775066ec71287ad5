# Renders each artwork/<path>.svg, at the size that it states, to ARTWORK_DIR/<path>.png. ARTWORK_FILES lists them; a
# rule in another folder that reads them depends on the target `artwork` as well.

set(ARTWORK_DIR ${GENERATED_DIR}/resources/artwork CACHE INTERNAL "")
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(drawing_dir ${CMAKE_CURRENT_LIST_DIR}/artwork)
file(GLOB_RECURSE drawings CONFIGURE_DEPENDS RELATIVE ${drawing_dir} ${drawing_dir}/*.svg)
set(pictures)
foreach(drawing IN LISTS drawings)
  cmake_path(REPLACE_EXTENSION drawing LAST_ONLY png OUTPUT_VARIABLE picture)
  add_custom_command(
    OUTPUT ${ARTWORK_DIR}/${picture}
    COMMAND ${RSVG_CONVERT} --output ${ARTWORK_DIR}/${picture} ${drawing_dir}/${drawing}
    DEPENDS ${drawing_dir}/${drawing}
    VERBATIM)
  list(APPEND pictures ${ARTWORK_DIR}/${picture})
endforeach()
set(ARTWORK_FILES "${pictures}" CACHE INTERNAL "")
add_custom_target(artwork ALL DEPENDS ${pictures})

# The drawings that artwork/pictures.txt lists make up the GUI's image set.
set(picture_list ${drawing_dir}/pictures.txt)
set(packer ${CMAKE_SOURCE_DIR}/tools/pack_pictures.py)
set(picture_ids ${GENERATED_DIR}/resources/picture_ids.h)
set(image_set ${GENERATED_DIR}/resources/image_set.bin)
add_custom_command(OUTPUT ${picture_ids} COMMAND ${PYTHON} ${packer} ${picture_list} ${picture_ids}
                   DEPENDS ${packer} ${picture_list} VERBATIM)
add_custom_command(OUTPUT ${image_set} COMMAND ${PYTHON} ${packer} ${picture_list} ${image_set} --rendered ${ARTWORK_DIR}
                   DEPENDS ${packer} ${picture_list} ${pictures} VERBATIM)
add_custom_target(picture_ids DEPENDS ${picture_ids})
add_dependencies(generated_headers picture_ids)
add_custom_target(image_set ALL DEPENDS ${image_set})
