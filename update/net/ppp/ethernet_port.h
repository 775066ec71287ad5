#pragma once

#include <memory>
#include <vector>

#include "platform/event.h"
#include "platform/result.h"
#include "platform/secret_bytes.h"
#include "platform/uefi/managed_network.h"
#include "update/net/ppp/pppoe_frame.h"
#include "update/net/service_child.h"

namespace vantrel::update {

// Raw Ethernet frames on one controller, through the managed network protocol.
class EthernetPort {
 public:
  ~EthernetPort() { Close(); }

  EFI_STATUS Open(EFI_HANDLE agent, EFI_HANDLE controller);
  // `receive` gets every frame, at TPL_CALLBACK, until Close or until the driver reports an error.
  EFI_STATUS Listen(FrameSink receive);
  // Call it at TPL_CALLBACK. A frame that cannot be sent is lost, as it might be on the wire.
  void Send(Bytes frame);
  void Poll() {
    IgnoreStatus(mnp_->Poll(mnp_.get()), "a poll that fails finds nothing, and the driver's own timers go on");
  }
  void Close();

  const MacAddress& address() const { return address_; }

 private:
  // What the driver borrows until it signals the event.
  struct Transmission {
    SecretBytes frame;
    EFI_MANAGED_NETWORK_TRANSMIT_DATA data{};
    EFI_MANAGED_NETWORK_COMPLETION_TOKEN token{};
    Event event;
    bool done = false;
  };

  EFI_STATUS Transmit(Transmission& transmission);
  EFI_STATUS PostReceive();
  void OnReceived();

  MacAddress address_{};
  uint16_t header_size_ = 0;
  FrameSink receive_;
  Event received_;
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN receive_token_{};
  std::vector<std::unique_ptr<Transmission>> transmissions_;
  ServiceChild<EFI_MANAGED_NETWORK_PROTOCOL> mnp_;
};

}  // namespace vantrel::update
