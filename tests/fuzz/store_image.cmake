vantrel_fuzzer(store_image SOURCES store_image_fuzzer.cpp
               INSTRUMENT engine/defaults/nvar_store.cpp engine/defaults/default_legacy_order.cpp
                          engine/values/legacy_order.cpp)
