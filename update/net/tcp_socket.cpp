#include "update/net/tcp_socket.h"

#include "platform/result.h"
#include "update/net/logged.h"

namespace vantrel::update {
namespace {

constexpr uint8_t kTimeToLive = 128;
constexpr EFI_TCP4_OPTION kOptions = {.ReceiveBufferSize = 0xFFFF,
                                      .SendBufferSize = 0xFFFF,
                                      .MaxSynBackLog = 5,
                                      .ConnectionTimeout = 15,
                                      .DataRetries = 12,
                                      .FinTimeout = 2,
                                      .TimeWaitTimeout = 1,
                                      .KeepAliveProbes = 6,
                                      .KeepAliveTime = 7200,
                                      .KeepAliveInterval = 30,
                                      .EnableNagle = true};

// Longer than the driver's own limits, whose status says more.
constexpr uint64_t kConnectSeconds = kOptions.ConnectionTimeout + 5;
constexpr uint64_t kCloseSeconds = kOptions.FinTimeout + kOptions.TimeWaitTimeout + 2;
constexpr uint64_t kSilenceSeconds = 30;
// A reset goes out at once and waits for no answer.
constexpr uint64_t kAbortSeconds = 1;

}  // namespace

EFI_STATUS TcpSocket::Connect(EFI_HANDLE agent, const Station& station, EFI_IPv4_ADDRESS peer, uint16_t port) {
  IgnoreStatus(Abort(), "an abort before a connection starts only clears what a former one left");
  RETURN_IF_ERROR(Logged(completion_.Create(), "Initialize Instance Data Fail"));
  RETURN_IF_ERROR(Logged(tcp_.Open(agent, station.controller), "Open Tcp4 Protocol Fail"));
  EFI_TCP4_COMPLETION_TOKEN token = NewToken();
  const EFI_STATUS configured = Configure(station, peer, port);
  return Finish(EFI_ERROR(configured) ? configured : tcp_->Connect(tcp_.get(), &token), token, kConnectSeconds);
}

EFI_STATUS TcpSocket::Configure(const Station& station, EFI_IPv4_ADDRESS peer, uint16_t port) {
  EFI_TCP4_OPTION options = kOptions;
  const EFI_TCP4_CONFIG_DATA config = {.TimeToLive = kTimeToLive,
                                       .AccessPoint = {.StationAddress = station.address,
                                                       .SubnetMask = station.mask,
                                                       .RemoteAddress = peer,
                                                       .RemotePort = port,
                                                       .ActiveFlag = true},
                                       .ControlOption = &options};
  RETURN_IF_ERROR(Logged(tcp_->Configure(tcp_.get(), &config), "TCP Configure Fail"));
  return Logged(AddRoutes(tcp_.get(), station), "TCP Add Route Fail, Status = %r");
}

EFI_STATUS TcpSocket::Send(Bytes data) {
  if (!tcp_) return EFI_NOT_STARTED;
  const auto size = static_cast<uint32_t>(data.size());
  EFI_TCP4_TRANSMIT_DATA packet = {true, false, size, 1, {{size, const_cast<uint8_t*>(data.data())}}};
  EFI_TCP4_IO_TOKEN token = {NewToken(), {.TxData = &packet}};
  return Finish(tcp_->Transmit(tcp_.get(), &token), token.CompletionToken, kSilenceSeconds);
}

Result<Bytes> TcpSocket::Receive(MutableBytes room) {
  if (!tcp_) return EFI_NOT_STARTED;
  const auto size = static_cast<uint32_t>(room.size());
  EFI_TCP4_RECEIVE_DATA packet = {false, size, 1, {{size, room.data()}}};
  EFI_TCP4_IO_TOKEN token = {NewToken(), {.RxData = &packet}};
  RETURN_IF_ERROR(Finish(tcp_->Receive(tcp_.get(), &token), token.CompletionToken, kSilenceSeconds));
  if (packet.DataLength == 0 || packet.DataLength > size) {
    IgnoreStatus(Abort(), "the short answer is the failure reported");
    return EFI_DEVICE_ERROR;
  }
  return Bytes(room.first(packet.DataLength));
}

EFI_STATUS TcpSocket::Close() {
  if (!tcp_) return EFI_SUCCESS;
  EFI_TCP4_CLOSE_TOKEN token = {NewToken(), false};
  RETURN_IF_ERROR(Finish(tcp_->Close(tcp_.get(), &token), token.CompletionToken, kCloseSeconds));
  return tcp_.Close();
}

EFI_STATUS TcpSocket::Abort() {
  if (tcp_) {
    // A reset lets the server forget us at once. Without it, it would keep its half of the connection open.
    EFI_TCP4_CLOSE_TOKEN token = {NewToken(), true};
    if (!EFI_ERROR(tcp_->Close(tcp_.get(), &token))) {
      IgnoreStatus(completion_.Wait(kAbortSeconds,
                                    [this] {
                                      IgnoreStatus(
                                          tcp_->Poll(tcp_.get()),
                                          "a poll that fails finds nothing, and the wait's time limit ends it");
                                    }),
                   "the socket is unconfigured next, whether or not the close completed");
    }
    // Many drivers have no Cancel, but all give their tokens back when they are unconfigured.
    IgnoreStatus(tcp_->Configure(tcp_.get(), nullptr),
                 "an abort is the end of the connection, whatever the driver says");
  }
  return tcp_.Close();
}

EFI_STATUS TcpSocket::Finish(EFI_STATUS started, const EFI_TCP4_COMPLETION_TOKEN& token, uint64_t seconds) {
  EFI_STATUS status = started;
  if (!EFI_ERROR(status))
    status = completion_.Wait(seconds, [this] {
      IgnoreStatus(tcp_->Poll(tcp_.get()), "a poll that fails finds nothing, and the wait's time limit ends it");
    });
  if (!EFI_ERROR(status)) status = token.Status;
  if (EFI_ERROR(status)) IgnoreStatus(Abort(), "the step's failure is the one reported");
  return status;
}

}  // namespace vantrel::update
