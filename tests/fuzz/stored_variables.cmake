vantrel_fuzzer(stored_variables SOURCES stored_variables_fuzzer.cpp
               INSTRUMENT app/favourites/favourites.cpp app/front/front_page_order.cpp app/exits/change_log.cpp
                          app/fans/fan_record_checks.cpp platform/fans/fan_records.cpp boot/flow/damaged_records.cpp
                          engine/strings/language_variables.cpp boot/options/load_options.cpp
                          boot/options/boot_option.cpp board/user_profiles.cpp platform/offered_values.cpp
                          engine/values/value_caches.cpp)
