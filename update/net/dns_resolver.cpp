#include "update/net/dns_resolver.h"

#include "platform/debug.h"
#include "update/net/dns_message.h"
#include "update/net/logged.h"
#include "update/net/unpredictable.h"

namespace vantrel::update {

EFI_STATUS DnsResolver::Open(EFI_HANDLE agent, const Station& station, EFI_IPv4_ADDRESS server) {
  constexpr uint16_t kDnsPort = 53;
  return socket_.Open(agent, station, server, kDnsPort);
}

Result<EFI_IPv4_ADDRESS> DnsResolver::Resolve(std::string_view host) {
  const auto id = static_cast<uint16_t>(UnpredictableNumber());
  const auto query = BuildDnsQuery(id, host);
  if (!query) return query.status();
  Debug("net: query %04x from port %d", id, socket_.port());
  RETURN_IF_ERROR(Logged(socket_.Send(*query), "DNSTransmit Fail"));
  const auto reply = socket_.Receive();
  if (!reply) return Logged(reply.status(), "DNS Receive Fail: %r");
  return ParseDnsReply(*query, *reply);
}

}  // namespace vantrel::update
