vantrel_fuzzer(image SOURCES image_fuzzer.cpp INSTRUMENT textui/image/*.cpp SEEDS ${TEST_PICTURES})
add_dependencies(image_fuzzer test_pictures)
