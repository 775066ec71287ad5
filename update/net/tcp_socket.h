#pragma once

#include "platform/bytes.h"
#include "platform/result.h"
#include "platform/uefi/tcp4.h"
#include "update/net/addresses.h"
#include "update/net/completion.h"
#include "update/net/service_child.h"

namespace vantrel::update {

// One outgoing connection. Every wait has a limit, and every failure drops the connection, so that the driver is never
// left with a token or a buffer of ours.
class TcpSocket {
 public:
  TcpSocket() = default;
  ~TcpSocket() { IgnoreStatus(Abort(), "an abort is the end of the connection, whatever the driver says"); }

  EFI_STATUS Connect(EFI_HANDLE agent, const Station& station, EFI_IPv4_ADDRESS peer, uint16_t port);
  EFI_STATUS Send(Bytes data);
  // At least one byte, in the start of `room`. EFI_CONNECTION_FIN when the peer has closed.
  Result<Bytes> Receive(MutableBytes room);
  // In good order, with the peer's consent.
  EFI_STATUS Close();
  EFI_STATUS Abort();

  bool connected() const { return static_cast<bool>(tcp_); }

 private:
  EFI_STATUS Configure(const Station& station, EFI_IPv4_ADDRESS peer, uint16_t port);
  EFI_TCP4_COMPLETION_TOKEN NewToken() { return {completion_.Arm(), EFI_NOT_READY}; }
  // Sees an operation to its end; `started` is what its slot returned.
  EFI_STATUS Finish(EFI_STATUS started, const EFI_TCP4_COMPLETION_TOKEN& token, uint64_t seconds);

  Completion completion_;
  ServiceChild<EFI_TCP4_PROTOCOL> tcp_;
};

}  // namespace vantrel::update
