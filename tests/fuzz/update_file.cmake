vantrel_fuzzer(update_file SOURCES update_file_fuzzer.cpp
               INSTRUMENT update/flash/capsule.cpp update/flash/firmware_update.cpp update/flash/image_driver.cpp
                          update/image/*.cpp board/flash/flash_service.cpp)
