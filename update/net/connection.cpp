#include "update/net/connection.h"

#include "platform/board_settings.h"
#include "platform/debug.h"
#include "platform/secret_bytes.h"
#include "platform/uefi/dhcp4.h"
#include "platform/uefi/managed_network.h"
#include "update/net/dhcp.h"
#include "update/net/network_protocols.h"
#include "update/net/scan.h"

namespace vantrel::update {
namespace {

constexpr int kDnsRetries = 2;
constexpr EFI_IPv4_ADDRESS kPointToPointMask = {{255, 255, 255, 255}};

const settings::DownloadSite& ChosenSite() {
  const auto flag = settings::kFtmActiveFlag.ReadAs<uint8_t>();
  return !flag || *flag == 1 ? settings::kFirstDownloadSite : settings::kSecondDownloadSite;
}

std::string IndexPath(const settings::DownloadSite& site) {
  std::string model(settings::kBoardModel);
  std::ranges::replace(model, ' ', '-');
  return FormatAscii("%a%a%a.idx", settings::kDownloadIndexRoot, site.index_directory, model);
}

// Tries the first controller that has the protocol and, on a board with two ports, the other one.
EFI_STATUS TryControllers(const EFI_GUID& protocol, const std::function<EFI_STATUS(EFI_HANDLE)>& attempt) {
  const auto controllers = LocateHandles(protocol);
  if (controllers.empty()) return EFI_NOT_FOUND;
  const EFI_STATUS status = attempt(controllers[0]);
  if (!EFI_ERROR(status) || controllers.size() != 2) return status;
  Debug("net: first controller: %r", status);
  return attempt(controllers[1]);
}

// A server that does not answer, or whose machine says that nothing listens there, is passed for the next one.
bool IsUnanswered(EFI_STATUS status) {
  constexpr EFI_STATUS kUnanswered[] = {EFI_TIMEOUT,          EFI_ICMP_ERROR,           EFI_NETWORK_UNREACHABLE,
                                        EFI_HOST_UNREACHABLE, EFI_PROTOCOL_UNREACHABLE, EFI_PORT_UNREACHABLE};
  return std::ranges::find(kUnanswered, status) != std::end(kUnanswered);
}

SecretBytes Credential(TextView typed) {
  SecretBytes credential(std::min(typed.size(), kMaxPppoeCredential));
  for (size_t i = 0; i < credential.size(); ++i) credential.bytes()[i] = static_cast<uint8_t>(typed[i]);
  return credential;
}

}  // namespace

Connection::Connection(EFI_HANDLE image, PppoeLinkFactory make_pppoe)
    : client_(std::make_unique<NetworkClient>(image, std::move(make_pppoe))),
      protocols_(std::make_unique<NetworkProtocols>(*client_)) {}

Connection::~Connection() = default;

EFI_STATUS Connection::Connect(const LinkChoice& link) {
  Disconnect();
  const settings::DownloadSite& site = ChosenSite();
  host_ = site.host;
  index_path_ = IndexPath(site);
  // We do not go through them ourselves, so a failure need not stop the update.
  if (const EFI_STATUS status = protocols_->Install(); EFI_ERROR(status)) Debug("net: install interfaces: %r", status);

  const EFI_STATUS status = std::visit([this](const auto& choice) { return ConnectBy(choice); }, link);
  if (EFI_ERROR(status)) return Fail("connect", status);
  connected_ = true;
  protocols_->SetConnected(true);
  return EFI_SUCCESS;
}

EFI_STATUS Connection::ConnectBy(const ByDhcp&) {
  Station station;
  RETURN_IF_ERROR(TryControllers(EFI_DHCP4_PROTOCOL::kServiceGuid, [&](EFI_HANDLE controller) {
    const auto lease = AcquireLease(client_->agent, controller);
    if (lease) station = *lease;
    return lease.status();
  }));
  return ReachHost(station);
}

EFI_STATUS Connection::ConnectBy(const ByPppoe& link) {
  const SecretBytes account = Credential(link.account);
  const SecretBytes password = Credential(link.password);
  Station station{.mask = kPointToPointMask};
  RETURN_IF_ERROR(TryControllers(EFI_MANAGED_NETWORK_PROTOCOL::kServiceGuid, [&](EFI_HANDLE controller) {
    RETURN_IF_ERROR(client_->OpenPppoe(controller, AsciiOf(account.bytes()), AsciiOf(password.bytes())));
    RETURN_IF_ERROR(client_->pppoe->Discovery());
    const auto addresses = client_->pppoe->Session();
    if (!addresses) return addresses.status();
    station.controller = controller;
    station.address = addresses->local;
    station.name_servers = {addresses->primary_dns};
    return EFI_SUCCESS;
  }));
  return ReachHost(station);
}

EFI_STATUS Connection::ConnectBy(const ByFixedAddress& link) {
  // Without a handshake, only the look-up shows which port has the cable.
  return TryControllers(EFI_IP4_CONFIG_PROTOCOL::kGuid, [&](EFI_HANDLE controller) {
    return ReachHost({controller, link.address, link.mask, {DefaultRoute(link.gateway)}, {link.dns_server}});
  });
}

EFI_STATUS Connection::ReachHost(const Station& station) {
  client_->dns_station_address = station.address;
  // The servers that the link named come first, since a network may keep its own users from any other. The public
  // resolver stands in for those that do not answer, and for none: a PPPoE peer need not name one, and 0.0.0.0 is none.
  std::vector<EFI_IPv4_ADDRESS> servers = station.name_servers;
  std::erase(servers, kAnyAddress);
  servers.insert(servers.end(), servers.empty() ? kDnsRetries + 1 : kDnsRetries, settings::kPublicResolver);
  EFI_STATUS status = EFI_NOT_FOUND;
  for (const EFI_IPv4_ADDRESS server : servers) {
    status = LookUpHost(station, server);
    if (!IsUnanswered(status)) break;
  }
  RETURN_IF_ERROR(status);
  return client_->http.Connect(client_->agent, station, client_->resolved_address);
}

EFI_STATUS Connection::LookUpHost(const Station& station, EFI_IPv4_ADDRESS dns_server) {
  client_->dns_server_address = dns_server;
  EFI_STATUS status = client_->resolver.Open(client_->agent, station, dns_server);
  if (!EFI_ERROR(status)) status = client_->Resolve(host_);
  client_->resolver.Close();
  Debug("net: look-up at %a: %r", FormatAddress(dns_server), status);
  return status;
}

Result<std::optional<IndexEntry>> Connection::FindUpdate() {
  const auto index = client_->FetchIndex(host_, index_path_);
  if (!index) return Fail("read index", index.status());
  const IndexEntry* newest = NewestEntry(*index);
  if (!newest || newest->version <= settings::kFirmwareVersion) return std::optional<IndexEntry>();
  return std::optional(*newest);
}

Result<Buffer> Connection::Download(const IndexEntry& entry, const ProgressCallback& report) {
  const auto archive = client_->http.Get(host_, entry.Path(), NetworkClient::kMaxArchive, report);
  if (!archive) return Fail("download", archive.status());
  auto image = UnzipFirstEntry(*archive);
  if (!image) return Fail("unzip", image.status());
  return std::move(image->content);
}

void Connection::Disconnect() {
  connected_ = false;
  protocols_->SetConnected(false);
  client_->Release();
}

EFI_STATUS Connection::Fail(const char* step, EFI_STATUS status) {
  Debug("net: %a: %r", step, status);
  Disconnect();
  return status;
}

}  // namespace vantrel::update
