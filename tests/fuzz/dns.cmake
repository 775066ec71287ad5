vantrel_fuzzer(dns SOURCES dns_fuzzer.cpp INSTRUMENT update/net/dns_message.cpp)
