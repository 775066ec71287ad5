vantrel_fuzzer(usb_strings SOURCES usb_strings_fuzzer.cpp INSTRUMENT boot/launch/usb_boot.cpp)
