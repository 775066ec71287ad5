#include "update/net/udp_socket.h"

#include "platform/result.h"
#include "update/net/logged.h"
#include "update/net/unpredictable.h"

namespace vantrel::update {
namespace {

constexpr uint64_t kWaitSeconds = 10;
constexpr uint8_t kTimeToLive = 64;
// The dynamic ports, of which each socket takes one at random: a reply forged from outside has to guess it.
constexpr uint16_t kFirstDynamicPort = 49152;
constexpr uint16_t kDynamicPorts = 16384;

Result<Buffer> Gather(const EFI_UDP4_RECEIVE_DATA& data) {
  auto datagram = Buffer::Allocate(data.DataLength, UINT16_MAX);
  if (!datagram) return datagram;
  MutableBytes room = datagram->bytes();
  for (const auto& fragment : std::span(&data.FragmentTable[0], data.FragmentCount)) {
    room = room.subspan(CopyBytes(room, BytesAt(fragment.FragmentBuffer, fragment.FragmentLength)));
  }
  IgnoreStatus(datagram->Resize(datagram->size() - room.size()), "a buffer that shrinks does not fail");
  return datagram;
}

}  // namespace

EFI_STATUS UdpSocket::Open(EFI_HANDLE agent, const Station& station, EFI_IPv4_ADDRESS peer, uint16_t port) {
  RETURN_IF_ERROR(Logged(udp_.Open(agent, station.controller), "Open Udp4 Protocol Fail"));
  const EFI_STATUS status = Configure(station, peer, port);
  if (EFI_ERROR(status)) Close();
  return status;
}

EFI_STATUS UdpSocket::Configure(const Station& station, EFI_IPv4_ADDRESS peer, uint16_t port) {
  RETURN_IF_ERROR(Logged(completion_.Create(), "Initialize UDP4 Instance Data Fail"));
  EFI_UDP4_CONFIG_DATA config = {
      .AcceptBroadcast = true,
      .AllowDuplicatePort = true,
      .TimeToLive = kTimeToLive,
      .StationAddress = station.address,
      .SubnetMask = station.mask,
      .StationPort = static_cast<uint16_t>(kFirstDynamicPort + UnpredictableNumber() % kDynamicPorts),
      .RemoteAddress = peer,
      .RemotePort = port};
  RETURN_IF_ERROR(Logged(udp_->Configure(udp_.get(), &config), "UDP Configure Fail"));
  RETURN_IF_ERROR(Logged(AddRoutes(udp_.get(), station), "Udp Add Route Fail, Status = %r"));
  // As the driver took it.
  RETURN_IF_ERROR(udp_->GetModeData(udp_.get(), &config, nullptr, nullptr, nullptr));
  session_ = {station.address, config.StationPort, peer, port};
  return EFI_SUCCESS;
}

EFI_STATUS UdpSocket::Send(Bytes datagram) {
  if (!udp_) return EFI_NOT_STARTED;
  const auto size = static_cast<uint32_t>(datagram.size());
  EFI_UDP4_TRANSMIT_DATA data = {&session_, nullptr, size, 1, {{size, const_cast<uint8_t*>(datagram.data())}}};
  token_ = {completion_.Arm(), EFI_NOT_READY, {.TxData = &data}};
  RETURN_IF_ERROR(udp_->Transmit(udp_.get(), &token_));
  return Await();
}

Result<Buffer> UdpSocket::Receive() {
  if (!udp_) return EFI_NOT_STARTED;
  token_ = {completion_.Arm(), EFI_NOT_READY, {}};
  RETURN_IF_ERROR(udp_->Receive(udp_.get(), &token_));
  RETURN_IF_ERROR(Await());
  const EFI_UDP4_RECEIVE_DATA* data = token_.Packet.RxData;
  if (!data) return EFI_DEVICE_ERROR;
  auto datagram = Gather(*data);
  IgnoreStatus(BootServices().SignalEvent(data->RecycleSignal), "the firmware reports no failure of a signal");
  return datagram;
}

EFI_STATUS UdpSocket::Await() {
  const EFI_STATUS waited = completion_.Wait(kWaitSeconds, [this] {
    IgnoreStatus(udp_->Poll(udp_.get()), "a poll that fails finds nothing, and the wait's time limit ends it");
  });
  if (!EFI_ERROR(waited)) return token_.Status;
  const EFI_STATUS cancelled = udp_->Cancel(udp_.get(), &token_);
  // It completed just before the cancellation: a datagram that came with it must be recycled.
  if (token_.Status == EFI_SUCCESS) return EFI_SUCCESS;
  // A driver that keeps the token would later use memory that is gone.
  if (EFI_ERROR(cancelled)) Close();
  return waited;
}

}  // namespace vantrel::update
