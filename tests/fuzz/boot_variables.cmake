vantrel_fuzzer(boot_variables SOURCES boot_variables_fuzzer.cpp
               INSTRUMENT boot/options/boot_option.cpp boot/legacy/group_matching.cpp boot/names/device_path_text.cpp
                          boot/secure_boot/signature_lists.cpp engine/values/legacy_order.cpp platform/device_path.cpp boot/menu/hot_keys.cpp)
