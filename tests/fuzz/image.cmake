vantrel_fuzzer(image SOURCES image_fuzzer.cpp INSTRUMENT platform/graphics/*.cpp platform/adapters/png_decoder.cpp
               SEEDS ${TEST_PICTURES})
add_dependencies(image_fuzzer test_pictures)
