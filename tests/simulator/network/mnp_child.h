#pragma once

#include "platform/byte_reader.h"
#include "platform/result.h"
#include "platform/uefi/managed_network.h"
#include "tests/simulator/network/network_card.h"

namespace vantrel::sim {

// Raw Ethernet. A frame to send is one fragment with its header. An instance gets the frames of its EtherType, or all
// when its filter is 0.
class MnpChild : public NetworkChild {
 public:
  explicit MnpChild(NetworkCard& card) : NetworkChild(card) {
    Serve<&MnpChild::GetModeData>(this, protocol_.GetModeData, "MNP GetModeData", TPL_CALLBACK);
    Serve<&MnpChild::Configure>(this, protocol_.Configure, "MNP Configure", TPL_CALLBACK);
    Serve<&MnpChild::Transmit>(this, protocol_.Transmit, "MNP Transmit", TPL_CALLBACK);
    Serve<&MnpChild::Receive>(this, protocol_.Receive, "MNP Receive", TPL_CALLBACK);
    Serve<&MnpChild::Cancel>(this, protocol_.Cancel, "MNP Cancel", TPL_CALLBACK);
    Serve<&MnpChild::Poll>(this, protocol_.Poll, "MNP Poll", TPL_CALLBACK);
  }

  const void* interface() const override { return &protocol_; }
  bool busy() const override { return receiver_ || !lent_.empty(); }

  void Take(Bytes frame) override {
    Later(1, [this, copy = ToVector(frame)] {
      if (!config_ || copy.size() < kHeaderSize) return;
      if (config_->ProtocolTypeFilter != 0 && config_->ProtocolTypeFilter != TypeOf(copy)) return;
      queue_.push_back({copy});
      HandOver();
    });
  }

 private:
  static constexpr uint32_t kAddressSize = sizeof(NetworkCard::kMac);
  static constexpr uint32_t kHeaderSize = 14;

  struct Packet {
    ByteVector frame;
    EFI_MANAGED_NETWORK_RECEIVE_DATA data;
  };

  static uint16_t TypeOf(Bytes frame) { return ByteReader(frame, 2 * kAddressSize).BigU16(); }

  EFI_STATUS GetModeData(EFI_MANAGED_NETWORK_CONFIG_DATA* config, EFI_SIMPLE_NETWORK_MODE* mode) {
    if (config && config_) *config = *config_;
    if (mode) {
      *mode = {.HwAddressSize = kAddressSize, .MediaHeaderSize = kHeaderSize, .MaxPacketSize = 1500};
      CopyBytes(mode->CurrentAddress.Addr, NetworkCard::kMac);
    }
    return config_ ? EFI_SUCCESS : EFI_NOT_STARTED;
  }

  EFI_STATUS Configure(const EFI_MANAGED_NETWORK_CONFIG_DATA* config) {
    if (config && DriverFails()) return EFI_DEVICE_ERROR;
    config_ = config ? std::optional(*config) : std::nullopt;
    if (!config || config->FlushQueuesOnReset) queue_.clear();
    if (!config) IgnoreStatus(Cancel(nullptr), "cancelling every token does not fail");
    return EFI_SUCCESS;
  }

  EFI_STATUS Transmit(EFI_MANAGED_NETWORK_COMPLETION_TOKEN* token) {
    if (!config_) return EFI_NOT_STARTED;
    if (DriverFails()) return EFI_DEVICE_ERROR;
    const auto& packet = *token->Packet.TxData;
    const auto& [size, data] = packet.FragmentTable[0];
    if (packet.FragmentCount != 1 || size != packet.HeaderLength + packet.DataLength) return EFI_INVALID_PARAMETER;
    if (lan().plugged && lan().on_frame) lan().on_frame(BytesAt(data, size));
    return Complete(token, EFI_SUCCESS);
  }

  EFI_STATUS Receive(EFI_MANAGED_NETWORK_COMPLETION_TOKEN* token) {
    if (!config_) return EFI_NOT_STARTED;
    if (receiver_) return EFI_ACCESS_DENIED;
    receiver_ = token;
    HandOver();
    return EFI_SUCCESS;
  }

  EFI_STATUS Cancel(EFI_MANAGED_NETWORK_COMPLETION_TOKEN* token) {
    if (!receiver_ || (token && token != receiver_)) return token ? EFI_NOT_FOUND : EFI_SUCCESS;
    return Complete(std::exchange(receiver_, nullptr), EFI_ABORTED);
  }

  EFI_STATUS Poll() {
    card_.machine().processor().Poll();
    return EFI_SUCCESS;
  }

  void HandOver() {
    if (!receiver_ || queue_.empty()) return;
    lent_.splice(lent_.begin(), queue_, queue_.begin());
    Packet& packet = lent_.front();
    uint8_t* frame = packet.frame.data();
    const auto size = static_cast<uint32_t>(packet.frame.size());
    packet.data = {.RecycleEvent = NewRecycleEvent([this, place = lent_.begin()] { lent_.erase(place); }),
                   .PacketLength = size,
                   .HeaderLength = kHeaderSize,
                   .AddressLength = kAddressSize,
                   .DataLength = size - kHeaderSize,
                   .ProtocolType = TypeOf(packet.frame),
                   .DestinationAddress = frame,
                   .SourceAddress = frame + kAddressSize,
                   .MediaHeader = frame,
                   .PacketData = frame + kHeaderSize};
    receiver_->Packet.RxData = &packet.data;
    IgnoreStatus(Complete(std::exchange(receiver_, nullptr), EFI_SUCCESS),
                 "completing a token that the child holds does not fail");
  }

  Interface<EFI_MANAGED_NETWORK_PROTOCOL, MnpChild> protocol_{this};
  std::optional<EFI_MANAGED_NETWORK_CONFIG_DATA> config_;
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN* receiver_ = nullptr;
  std::list<Packet> queue_;
  std::list<Packet> lent_;
};

}  // namespace vantrel::sim
