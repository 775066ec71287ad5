// A reply to the query for a.example. An address that is accepted must stand in the reply.
#include <algorithm>

#include "update/net/dns_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  const Bytes reply(data, size);
  const auto address = update::ParseDnsReply(*update::BuildDnsQuery(0x1234, "a.example"), reply);
  if (address && std::ranges::search(reply, address->Addr).empty()) __builtin_trap();
  return 0;
}
