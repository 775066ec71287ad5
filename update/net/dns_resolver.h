#pragma once

#include <string_view>

#include "update/net/udp_socket.h"

namespace vantrel::update {

// Asks one name server. Trying again, or another server, is the caller's business.
class DnsResolver {
 public:
  EFI_STATUS Open(EFI_HANDLE agent, const Station& station, EFI_IPv4_ADDRESS server);
  void Close() { socket_.Close(); }

  // One query and one reply; EFI_TIMEOUT when none comes.
  Result<EFI_IPv4_ADDRESS> Resolve(std::string_view host);

 private:
  UdpSocket socket_;
};

}  // namespace vantrel::update
