# The pictures of the POST screen: each pictures/<name>.svg becomes GENERATED_DIR/board/<name>.bmp.

set(converter ${CMAKE_SOURCE_DIR}/tools/make_bmp.py)
file(GLOB drawings CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pictures/*.svg)
foreach(name IN ITEMS logo header key_prompt)
  set(drawing ${CMAKE_CURRENT_LIST_DIR}/pictures/${name}.svg)
  set(picture ${GENERATED_DIR}/board/${name}.bmp)
  add_custom_command(OUTPUT ${picture} COMMAND ${PYTHON} ${converter} ${drawing} ${picture}
                     DEPENDS ${converter} ${drawings} VERBATIM)
  vantrel_generated_target(board_${name} ${picture})
endforeach()
