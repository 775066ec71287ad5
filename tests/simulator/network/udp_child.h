#pragma once

#include "platform/uefi/udp4.h"
#include "tests/simulator/network/network_card.h"

namespace vantrel::sim {

// Its peer is always the name server. A reply comes in two fragments, as a driver may hand it over.
class UdpChild : public NetworkChild {
 public:
  explicit UdpChild(NetworkCard& card) : NetworkChild(card) {
    Serve<&UdpChild::GetModeData>(this, protocol_.GetModeData, "UDP GetModeData", TPL_CALLBACK);
    Serve<&UdpChild::Configure>(this, protocol_.Configure, "UDP Configure", TPL_CALLBACK);
    Serve<&UdpChild::Routes>(this, protocol_.Routes, "UDP Routes", TPL_CALLBACK);
    Serve<&UdpChild::Transmit>(this, protocol_.Transmit, "UDP Transmit", TPL_CALLBACK);
    Serve<&UdpChild::Receive>(this, protocol_.Receive, "UDP Receive", TPL_CALLBACK);
    Serve<&UdpChild::Cancel>(this, protocol_.Cancel, "UDP Cancel", TPL_CALLBACK);
    Serve<&UdpChild::Poll>(this, protocol_.Poll, "UDP Poll", TPL_CALLBACK);
  }

  const void* interface() const override { return &protocol_; }
  bool busy() const override { return receiver_ || lent_; }

 private:
  static constexpr uint16_t kChosenPort = 49152;

  EFI_STATUS GetModeData(EFI_UDP4_CONFIG_DATA* config, void*, void*, void*) {
    *config = config_;
    return EFI_SUCCESS;
  }

  EFI_STATUS Configure(const EFI_UDP4_CONFIG_DATA* config) {
    if (DriverFails()) return EFI_DEVICE_ERROR;
    config_ = *config;
    if (!config_.StationPort) config_.StationPort = kChosenPort;
    return EFI_SUCCESS;
  }

  EFI_STATUS Routes(bool, const EFI_IPv4_ADDRESS*, const EFI_IPv4_ADDRESS*, const EFI_IPv4_ADDRESS*) {
    return DriverFails() ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  }

  EFI_STATUS Transmit(EFI_UDP4_COMPLETION_TOKEN* token) {
    if (DriverFails()) return EFI_DEVICE_ERROR;
    const auto& [size, data] = token->Packet.TxData->FragmentTable[0];
    lan().source_ports.push_back(config_.StationPort);
    const EFI_IPv4_ADDRESS server = token->Packet.TxData->UdpSessionData->DestinationAddress;
    reply_ = lan().AnswerQuery(server, BytesAt(data, size));
    if (lan().FailureOf(server) != EFI_TIMEOUT) icmp_error_ = lan().FailureOf(server);
    return Complete(token, EFI_SUCCESS);
  }

  EFI_STATUS Receive(EFI_UDP4_COMPLETION_TOKEN* token) {
    if (DriverFails()) return EFI_DEVICE_ERROR;
    if (receiver_) return EFI_ACCESS_DENIED;
    receiver_ = token;
    return EFI_SUCCESS;
  }

  EFI_STATUS Cancel(EFI_UDP4_COMPLETION_TOKEN*) {
    return receiver_ ? Complete(std::exchange(receiver_, nullptr), EFI_ABORTED) : EFI_NOT_FOUND;
  }

  EFI_STATUS Poll() {
    if (receiver_ && EFI_ERROR(icmp_error_))
      return Complete(std::exchange(receiver_, nullptr), std::exchange(icmp_error_, EFI_SUCCESS));
    if (!receiver_ || !reply_) return EFI_NOT_READY;
    lent_ = std::exchange(reply_, std::nullopt);
    const auto size = static_cast<uint32_t>(lent_->size());
    packet_.data = {.RecycleSignal = NewRecycleEvent([this] { lent_.reset(); }),
                    .DataLength = size,
                    .FragmentCount = 2,
                    .FragmentTable = {{size / 2, lent_->data()}}};
    packet_.second = {size - size / 2, lent_->data() + size / 2};
    receiver_->Packet.RxData = &packet_.data;
    return Complete(std::exchange(receiver_, nullptr), EFI_SUCCESS);
  }

  Interface<EFI_UDP4_PROTOCOL, UdpChild> protocol_{this};
  EFI_UDP4_CONFIG_DATA config_{};
  EFI_UDP4_COMPLETION_TOKEN* receiver_ = nullptr;
  std::optional<ByteVector> reply_;
  EFI_STATUS icmp_error_ = EFI_SUCCESS;
  std::optional<ByteVector> lent_;
  struct {
    EFI_UDP4_RECEIVE_DATA data;
    EFI_NETWORK_FRAGMENT_DATA second;
  } packet_{};
};

}  // namespace vantrel::sim
