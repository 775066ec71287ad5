#pragma once

#include "platform/result.h"
#include "platform/uefi/tcp4.h"
#include "tests/simulator/network/network_card.h"

namespace vantrel::sim {

// Only the web server accepts a connection; any other address stays silent for ever.
class TcpChild : public NetworkChild {
 public:
  explicit TcpChild(NetworkCard& card) : NetworkChild(card) {
    Serve<&TcpChild::Configure>(this, protocol_.Configure, "TCP Configure", TPL_CALLBACK);
    Serve<&TcpChild::Routes>(this, protocol_.Routes, "TCP Routes", TPL_CALLBACK);
    Serve<&TcpChild::Connect>(this, protocol_.Connect, "TCP Connect", TPL_CALLBACK);
    Serve<&TcpChild::Transmit>(this, protocol_.Transmit, "TCP Transmit", TPL_CALLBACK);
    Serve<&TcpChild::Receive>(this, protocol_.Receive, "TCP Receive", TPL_CALLBACK);
    Serve<&TcpChild::Close>(this, protocol_.Close, "TCP Close", TPL_CALLBACK);
    Serve<&TcpChild::Poll>(this, protocol_.Poll, "TCP Poll", TPL_CALLBACK);
  }

  ~TcpChild() override {
    if (connected_) lan().connection_ends.emplace_back("left open");
  }

  const void* interface() const override { return &protocol_; }
  bool busy() const override { return connector_ || receiver_; }

 private:
  static constexpr uint16_t kHttpPort = 80;

  EFI_STATUS Configure(const EFI_TCP4_CONFIG_DATA* config) {
    if (config) {
      ends_ = config->AccessPoint;
      return DriverFails() ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    }
    if (connector_)
      IgnoreStatus(Complete(std::exchange(connector_, nullptr), EFI_ABORTED),
                   "completing a token that the child holds does not fail");
    if (receiver_) IgnoreStatus(EndReceive(EFI_ABORTED), "ending a receive that the child holds does not fail");
    return EFI_SUCCESS;
  }

  EFI_STATUS Routes(bool, const EFI_IPv4_ADDRESS*, const EFI_IPv4_ADDRESS*, const EFI_IPv4_ADDRESS*) {
    return DriverFails() ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  }

  EFI_STATUS Connect(EFI_TCP4_COMPLETION_TOKEN* token) {
    if (DriverFails()) return EFI_DEVICE_ERROR;
    connector_ = token;
    return EFI_SUCCESS;
  }

  EFI_STATUS Transmit(EFI_TCP4_IO_TOKEN* token) {
    if (DriverFails()) return EFI_DEVICE_ERROR;
    const auto& [size, data] = token->Packet.TxData->FragmentTable[0];
    expired_ |= card_.machine().now_ms() - last_use_ms_ > lan().keep_alive_ms;
    last_use_ms_ = card_.machine().now_ms();
    if (!expired_ && lan().plugged) lan().AnswerRequest({static_cast<const char*>(data), size}, stream_);
    return Complete(&token->CompletionToken, EFI_SUCCESS);
  }

  EFI_STATUS Receive(EFI_TCP4_IO_TOKEN* token) {
    if (DriverFails()) return EFI_DEVICE_ERROR;
    if (expired_) return EFI_CONNECTION_FIN;
    receiver_ = token;
    return EFI_SUCCESS;
  }

  EFI_STATUS Close(EFI_TCP4_CLOSE_TOKEN* token) {
    if (std::exchange(connected_, false)) lan().connection_ends.emplace_back(token->AbortOnClose ? "reset" : "closed");
    if (token->AbortOnClose && receiver_)
      IgnoreStatus(EndReceive(EFI_ABORTED), "ending a receive that the child holds does not fail");
    return Complete(&token->CompletionToken, EFI_SUCCESS);
  }

  EFI_STATUS Poll() {
    if (!lan().plugged) return EFI_NOT_READY;
    if (connector_ && ends_.RemoteAddress == Lan::kWebServer && ends_.RemotePort == kHttpPort) {
      lan().clients.push_back(ends_.StationAddress);
      connected_ = true;
      last_use_ms_ = card_.machine().now_ms();
      return Complete(std::exchange(connector_, nullptr), EFI_SUCCESS);
    }
    if (!receiver_ || carried_ == stream_.size()) return EFI_NOT_READY;
    if (carried_ >= lan().cut_after) {
      return lan().cut_status == EFI_NOT_READY ? EFI_NOT_READY : EndReceive(lan().cut_status);
    }
    if (card_.machine().now_ms() - last_segment_ms_ < lan().segment_gap_ms) return EFI_NOT_READY;
    last_segment_ms_ = card_.machine().now_ms();
    EFI_TCP4_RECEIVE_DATA& packet = *receiver_->Packet.RxData;
    auto& [room, buffer] = packet.FragmentTable[0];
    const size_t size = std::min({size_t{room}, lan().segment_size, lan().cut_after - carried_});
    room = packet.DataLength = stream_.copy(static_cast<char*>(buffer), size, carried_);
    carried_ += room;
    return EndReceive(EFI_SUCCESS);
  }

  EFI_STATUS EndReceive(EFI_STATUS status) {
    return Complete(&std::exchange(receiver_, nullptr)->CompletionToken, status);
  }

  Interface<EFI_TCP4_PROTOCOL, TcpChild> protocol_{this};
  EFI_TCP4_ACCESS_POINT ends_{};
  EFI_TCP4_COMPLETION_TOKEN* connector_ = nullptr;
  EFI_TCP4_IO_TOKEN* receiver_ = nullptr;
  std::string stream_;
  size_t carried_ = 0;
  uint64_t last_use_ms_ = 0;
  uint64_t last_segment_ms_ = 0;
  bool expired_ = false;
  bool connected_ = false;
};

}  // namespace vantrel::sim
