# Seeds of a few kilobytes, one family of opcodes each, and another driver's package list. The board's whole forms
# would spend each run on a parse of hundreds of kilobytes.
set(seeds ${CMAKE_CURRENT_BINARY_DIR}/forms_seeds)
file(GLOB seed_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms_seeds/*.forms)
set(seed_lists ${GENERATED_DIR}/tests/engine/forms/guest.hii)
foreach(source IN LISTS seed_sources)
  cmake_path(GET source STEM stem)
  list(APPEND seed_lists ${GENERATED_DIR}/tests/fuzz/forms_seeds/${stem}.hii)
endforeach()
add_custom_target(forms_seed_lists DEPENDS ${seed_lists})
vantrel_fuzzer(forms SOURCES forms_fuzzer.cpp SEEDS ${seeds}
               INSTRUMENT engine/ifr/*.cpp engine/forms/*.cpp engine/expression/*.cpp engine/conditions/*.cpp)
add_dependencies(forms_fuzzer forms_seed_lists)
add_custom_command(TARGET forms_fuzzer POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${seeds}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
                   COMMAND ${CMAKE_COMMAND} -E copy ${seed_lists} ${seeds})
