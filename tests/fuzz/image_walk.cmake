vantrel_fuzzer(image_walk SOURCES image_walk_fuzzer.cpp
               INSTRUMENT update/image/image_walk.cpp update/image/platform_decoders.cpp
                          platform/adapters/lzma_decoder.cpp)
