vantrel_fuzzer(zip SOURCES zip_fuzzer.cpp INSTRUMENT update/net/unzip.cpp)
