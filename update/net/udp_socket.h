#pragma once

#include "platform/buffer.h"
#include "platform/result.h"
#include "platform/uefi/udp4.h"
#include "update/net/addresses.h"
#include "update/net/completion.h"
#include "update/net/service_child.h"

namespace vantrel::update {

// Exchanges datagrams with one peer. Each wait ends after ten seconds, with EFI_TIMEOUT.
class UdpSocket {
 public:
  EFI_STATUS Open(EFI_HANDLE agent, const Station& station, EFI_IPv4_ADDRESS peer, uint16_t port);
  void Close() { IgnoreStatus(udp_.Close(), "a socket that cannot be closed has no one left to tell"); }

  EFI_STATUS Send(Bytes datagram);
  uint16_t port() const { return session_.SourcePort; }
  Result<Buffer> Receive();

 private:
  EFI_STATUS Configure(const Station& station, EFI_IPv4_ADDRESS peer, uint16_t port);
  EFI_STATUS Await();

  Completion completion_;
  EFI_UDP4_SESSION_DATA session_{};
  EFI_UDP4_COMPLETION_TOKEN token_{};
  ServiceChild<EFI_UDP4_PROTOCOL> udp_;
};

}  // namespace vantrel::update
