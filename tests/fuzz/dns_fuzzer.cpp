// A reply to the query for a.example. An address that is accepted must stand in the reply.
#include "update/net/dns_message.h"
#include "update/net/scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  const Bytes reply(data, size);
  const auto address = update::ParseDnsReply(*update::BuildDnsQuery(0x1234, "a.example"), reply);
  if (address && update::AsciiOf(reply).find(update::AsciiOf(address->Addr)) == std::string_view::npos)
    __builtin_trap();
  return 0;
}
