vantrel_fuzzer(config_string SOURCES config_string_fuzzer.cpp INSTRUMENT engine/config/config_string.cpp)
