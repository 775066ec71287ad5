vantrel_fuzzer(image_walk SOURCES image_walk_fuzzer.cpp INSTRUMENT update/image/image_walk.cpp)
