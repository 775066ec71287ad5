set(seeds ${CMAKE_CURRENT_BINARY_DIR}/setup_data_seeds)
vantrel_fuzzer(setup_data SOURCES setup_data_fuzzer.cpp SEEDS ${seeds} INSTRUMENT engine/data/*.cpp engine/forms/*.cpp)
add_custom_command(TARGET setup_data_fuzzer POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
                   COMMAND ${CMAKE_COMMAND} -E copy ${GENERATED_DIR}/tests/engine/forms/setup_data.bin ${seeds})
