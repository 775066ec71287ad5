vantrel_fuzzer(http SOURCES http_fuzzer.cpp INSTRUMENT update/net/http_message.cpp update/net/download_index.cpp)
