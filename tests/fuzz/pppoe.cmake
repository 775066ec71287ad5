vantrel_fuzzer(pppoe SOURCES pppoe_fuzzer.cpp INSTRUMENT update/net/ppp/*.cpp)
