# The board's own forms are the seed.
set(seeds ${CMAKE_CURRENT_BINARY_DIR}/forms_seeds)
vantrel_fuzzer(forms SOURCES forms_fuzzer.cpp SEEDS ${seeds}
               INSTRUMENT engine/ifr/*.cpp engine/forms/*.cpp engine/expression/*.cpp engine/conditions/*.cpp)
add_custom_command(TARGET forms_fuzzer POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
                   COMMAND ${CMAKE_COMMAND} -E copy ${GENERATED_DIR}/board/main_forms.hii
                           ${GENERATED_DIR}/tests/engine/forms/guest.hii ${seeds})
