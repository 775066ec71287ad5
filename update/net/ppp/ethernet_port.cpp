#include "update/net/ppp/ethernet_port.h"

#include "platform/byte_writer.h"
#include "platform/result.h"
#include "update/net/logged.h"

namespace vantrel::update {
namespace {

// A peer that floods us must not fill the memory with replies that a stalled card does not send.
constexpr size_t kMaxTransmissions = 32;

}  // namespace

EFI_STATUS EthernetPort::Open(EFI_HANDLE agent, EFI_HANDLE controller) {
  RETURN_IF_ERROR(Logged(mnp_.Open(agent, controller), "Open Mnp Protocol Fail= %r"));
  // No type filter: a PADT has the discovery type, and comes in the midst of the session's frames.
  const EFI_MANAGED_NETWORK_CONFIG_DATA config = {
      .EnableUnicastReceive = true, .EnableBroadcastReceive = true, .FlushQueuesOnReset = true};
  RETURN_IF_ERROR(Logged(mnp_->Configure(mnp_.get(), &config), "Include Mnp Configuration Table Fail = %r"));
  const auto mode = std::make_unique<EFI_SIMPLE_NETWORK_MODE>();
  RETURN_IF_ERROR(Logged(mnp_->GetModeData(mnp_.get(), nullptr, mode.get()), "Get Underlayer Mode(SnpMode) Fail = %r"));
  CopyBytes(address_, mode->CurrentAddress.Addr);
  header_size_ = static_cast<uint16_t>(mode->MediaHeaderSize);
  return EFI_SUCCESS;
}

EFI_STATUS EthernetPort::Listen(FrameSink receive) {
  receive_ = std::move(receive);
  RETURN_IF_ERROR(received_.Create([this] { OnReceived(); }));
  return PostReceive();
}

void EthernetPort::Send(Bytes frame) {
  std::erase_if(transmissions_, [](const auto& transmission) { return transmission->done; });
  if (!mnp_ || transmissions_.size() >= kMaxTransmissions) return;
  auto transmission = std::make_unique<Transmission>();
  transmission->frame = SecretBytes(frame.size(), frame);
  if (EFI_ERROR(Logged(Transmit(*transmission), "Mnp Transmit Fail"))) return;
  transmissions_.push_back(std::move(transmission));
}

EFI_STATUS EthernetPort::Transmit(Transmission& transmission) {
  RETURN_IF_ERROR(transmission.event.Create([&transmission] { transmission.done = true; }));
  const auto size = static_cast<uint32_t>(transmission.frame.size());
  transmission.data = {.DataLength = size - header_size_,
                       .HeaderLength = header_size_,
                       .FragmentCount = 1,
                       .FragmentTable = {{size, transmission.frame.bytes().data()}}};
  transmission.token = {transmission.event.get(), EFI_NOT_READY, {.TxData = &transmission.data}};
  return mnp_->Transmit(mnp_.get(), &transmission.token);
}

void EthernetPort::Close() {
  if (!mnp_) return;
  {
    // A frame that has arrived meanwhile is recycled when the priority drops, and no receive follows it.
    const RaisedPriority quiet(TPL_CALLBACK);
    receive_ = nullptr;
    IgnoreStatus(mnp_->Cancel(mnp_.get(), nullptr), "the port is closed next, which gives back every token");
  }
  IgnoreStatus(mnp_.Close(), "a port that cannot be closed on the way out has no one left to tell");
  received_.Close();
  transmissions_.clear();
}

EFI_STATUS EthernetPort::PostReceive() {
  receive_token_ = {received_.get(), EFI_NOT_READY, {}};
  return mnp_->Receive(mnp_.get(), &receive_token_);
}

void EthernetPort::OnReceived() {
  const EFI_MANAGED_NETWORK_RECEIVE_DATA* data = receive_token_.Packet.RxData;
  if (EFI_ERROR(receive_token_.Status) || !data) {
    if (receive_) Debug("Mnp error, Status=%r.", receive_token_.Status);
    return;
  }
  ByteWriter frame;
  frame.Append(BytesAt(data->MediaHeader, data->HeaderLength)).Append(BytesAt(data->PacketData, data->DataLength));
  IgnoreStatus(BootServices().SignalEvent(data->RecycleEvent), "the firmware reports no failure of a signal");
  if (!receive_) return;
  receive_(frame.bytes());
  IgnoreStatus(Logged(PostReceive(), "Mnp error, Status=%r."),
               "the failure is on the debug port, which is all a notification can do with it");
}

}  // namespace vantrel::update
