#include "update/net/ppp/dialer.h"

#include "platform/protocols/pppoe_data.h"
#include "platform/result.h"
#include "platform/uefi/ip4.h"
#include "update/net/logged.h"
#include "update/net/ppp/ethernet_port.h"
#include "update/net/ppp/pppoe_client.h"
#include "update/net/unpredictable.h"

namespace vantrel::update {
namespace {

// The other driver keeps its pointer, so the record outlasts the links.
class SessionRecord {
 public:
  Result<PPPOE_DATA_PROTOCOL*> FindOrInstall(EFI_HANDLE image) {
    if (auto* found = LocateProtocol<PPPOE_DATA_PROTOCOL>()) return found;
    RETURN_IF_ERROR(Logged(installed_.Install(image, &data_), "VantrelPppoeData InstallProtocolInterface Status=%r"));
    return &data_;
  }

 private:
  PPPOE_DATA_PROTOCOL data_{};
  InstalledProtocol installed_;
};

EFI_STATUS Report(PppSession::Failure failure) {
  switch (failure) {
    case PppSession::Failure::kLcp: return Logged(EFI_UNSUPPORTED, "LCP_FAIL");
    case PppSession::Failure::kPap: return Logged(EFI_INVALID_PARAMETER, "PAP_FAIL");
    case PppSession::Failure::kChap: return Logged(EFI_INVALID_PARAMETER, "CHAP_FAIL");
    case PppSession::Failure::kIpcp: return Logged(EFI_UNSUPPORTED, "IPCP_FAIL");
    case PppSession::Failure::kNone: break;
  }
  return Logged(EFI_UNSUPPORTED, "pppoe: the concentrator ended the session");
}

// Runs a PppoeClient from notifications, because the peer's echo requests must be answered during the download too.
// The main flow touches the client only with those held off.
class Link final : public PppoeLink {
 public:
  Link(EFI_HANDLE image, std::shared_ptr<SessionRecord> home) : image_(image), home_(std::move(home)) {}
  ~Link() override { IgnoreStatus(Stop(), "the link is closed on the way out, with no one left to tell"); }

  EFI_STATUS Open(EFI_HANDLE controller, Bytes name, Bytes password) {
    RETURN_IF_ERROR(port_.Open(image_, controller));
    RETURN_IF_ERROR(Logged(ip4_.Open(image_, controller), "Open Ip Protocol Fail= %r"));
    client_ = std::make_unique<PppoeClient>(
        port_.address(), [this](Bytes frame) { port_.Send(frame); }, name, password, UnpredictableNumber());
    return port_.Listen([this](Bytes frame) {
      if (client_) client_->Receive(frame);
      UpdateRecord();
    });
  }

  EFI_STATUS Discovery() override {
    if (!client_) return EFI_NOT_STARTED;
    if (timer_) return Holds([this] { return client_->in_session(); }) ? EFI_ALREADY_STARTED : EFI_UNSUPPORTED;
    RETURN_IF_ERROR(
        Logged(timer_.StartTimer(TimerPeriodic, PppoeClient::kTickMs * kTimerMillisecond, [this] { client_->Tick(); }),
               "Set Timer Error, %r"));
    {
      const RaisedPriority quiet(TPL_CALLBACK);
      client_->discovery().Start();
    }
    while (Holds([this] { return client_->discovery().searching(); })) port_.Poll();
    return Holds([this] { return client_->in_session(); }) ? EFI_SUCCESS : Logged(EFI_UNSUPPORTED, "Discovery fail");
  }

  Result<PppAddresses> Session() override {
    if (!client_) return EFI_NOT_READY;
    PppSession& ppp = client_->ppp();
    {
      const RaisedPriority quiet(TPL_CALLBACK);
      if (!client_->in_session()) return EFI_NOT_READY;
      ppp.Start();
    }
    const auto negotiating = [&] {
      return client_->in_session() && !ppp.opened() && ppp.failure() == PppSession::Failure::kNone;
    };
    while (Holds(negotiating)) port_.Poll();

    const RaisedPriority quiet(TPL_CALLBACK);
    if (!client_->up()) return Report(ppp.failure());
    RETURN_IF_ERROR(Logged(Publish(), "Init_MnpConfig = %r"));
    return ppp.addresses();
  }

  EFI_STATUS Stop() override {
    timer_.Close();
    if (client_) {
      const RaisedPriority quiet(TPL_CALLBACK);
      client_->discovery().Terminate();
      UpdateRecord();
      record_ = nullptr;
      client_.reset();
    }
    port_.Close();
    return ip4_.Close();
  }

 private:
  static bool Holds(const std::function<bool()>& condition) {
    const RaisedPriority quiet(TPL_CALLBACK);
    return condition();
  }

  EFI_STATUS Publish() {
    const auto record = home_->FindOrInstall(image_);
    if (!record) return record.status();
    record_ = *record;
    const PppoeDiscovery& session = client_->discovery();
    *record_ = {.Active = 1,
                .ClientAddress = session.own(),
                .ServerAddress = session.server(),
                .EtherType = kSessionEtherType,
                .VersionAndType = kPppoeVersionAndType,
                .SessionId = __builtin_bswap16(session.session_id()),
                .PppProtocol = static_cast<uint16_t>(PppProtocol::kIp)};
    return EFI_SUCCESS;
  }

  void UpdateRecord() {
    if (record_) record_->Active = client_->up();
  }

  EFI_HANDLE image_;
  std::shared_ptr<SessionRecord> home_;
  EthernetPort port_;
  // Holds the controller's IP stack, over which the sockets run, for as long as the link lasts.
  ServiceChild<EFI_IP4_PROTOCOL> ip4_;
  std::unique_ptr<PppoeClient> client_;
  Event timer_;
  PPPOE_DATA_PROTOCOL* record_ = nullptr;
};

}  // namespace

PppoeLinkFactory PppoeDialer(EFI_HANDLE image) {
  return [image, record = std::make_shared<SessionRecord>()](
             EFI_HANDLE controller, std::string_view name,
             std::string_view password) -> Result<std::unique_ptr<PppoeLink>> {
    auto link = std::make_unique<Link>(image, record);
    RETURN_IF_ERROR(
        Logged(link->Open(controller, ElementBytes(name), ElementBytes(password)), "PPPOE Environment Init Fail = %r"));
    return std::unique_ptr<PppoeLink>(std::move(link));
  };
}

}  // namespace vantrel::update
