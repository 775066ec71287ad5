#include "update/net/connection.h"

#include "platform/board_settings.h"
#include "platform/debug.h"
#include "platform/pool.h"
#include "platform/protocols/network_client.h"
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

// Tries the first controller and, on a board with two ports, the other one.
EFI_STATUS TryControllers(std::span<const EFI_HANDLE> controllers,
                          const std::function<EFI_STATUS(EFI_HANDLE)>& attempt) {
  if (controllers.empty()) return EFI_NOT_FOUND;
  const EFI_STATUS status = attempt(controllers[0]);
  if (!EFI_ERROR(status) || controllers.size() != 2) return status;
  Debug("net: first controller: %r", status);
  return attempt(controllers[1]);
}

// The controllers that an interface lists.
template <typename Protocol>
EFI_STATUS TryControllers(Protocol& protocol, const std::function<EFI_STATUS(EFI_HANDLE)>& attempt) {
  size_t count = 0;
  EFI_HANDLE* handles = nullptr;
  RETURN_IF_ERROR(protocol.DeviceHandle(&protocol, &count, &handles));
  const PoolPtr<EFI_HANDLE> owned(handles);
  return TryControllers(std::span<const EFI_HANDLE>(handles, count), attempt);
}

// The station as the DNS and HTTP interfaces take it: the routes in the record, or none.
struct Routes {
  explicit Routes(const Station& station)
      : record{station.address, station.mask, static_cast<uint32_t>(station.routes.size()),
               const_cast<EFI_IP4_ROUTE_TABLE*>(station.routes.data())} {}
  const EFI_IP4_IPCONFIG_DATA* get() const { return record.RouteTableSize ? &record : nullptr; }
  EFI_IP4_IPCONFIG_DATA record;
};

// A server that does not answer, or whose machine says that nothing listens there, is passed for the next one.
bool IsUnanswered(EFI_STATUS status) {
  constexpr EFI_STATUS kUnanswered[] = {EFI_TIMEOUT,          EFI_ICMP_ERROR,           EFI_NETWORK_UNREACHABLE,
                                        EFI_HOST_UNREACHABLE, EFI_PROTOCOL_UNREACHABLE, EFI_PORT_UNREACHABLE};
  return std::ranges::find(kUnanswered, status) != std::end(kUnanswered);
}

// The low byte of each typed character, as far as the field and the link take it.
void Credential(TextView typed, std::span<char> field) {
  for (size_t i = 0; i < std::min(typed.size(), kMaxPppoeCredential); ++i) field[i] = static_cast<char>(typed[i]);
}

IndexEntry EntryOf(const IDEX_DATA& data) {
  return {data.Version, static_cast<uint8_t>(data.Year), data.Month,
          data.Day,     Narrow(ViewOf(data.ROMPath)),    Narrow(ViewOf(data.Name))};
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
  // The steps below go through the five interfaces, as any other caller would.
  EFI_STATUS status = protocols_->Install();
  if (EFI_ERROR(status)) return Fail("install interfaces", status);
  status = std::visit([this](const auto& choice) { return ConnectBy(choice); }, link);
  if (EFI_ERROR(status)) return Fail("connect", status);
  connected_ = true;
  protocols_->SetConnected(true);
  return EFI_SUCCESS;
}

EFI_STATUS Connection::ConnectBy(const ByDhcp&) {
  NET_CABLE_PROTOCOL& cable = protocols_->cable();
  Station station;
  RETURN_IF_ERROR(TryControllers(cable, [&](EFI_HANDLE controller) {
    EFI_IP4_IPCONFIG_DATA lease{};
    RETURN_IF_ERROR(cable.Start(&cable, controller, &lease));
    const PoolPtr<EFI_IP4_ROUTE_TABLE> routes(lease.RouteTable);
    station = {controller, lease.StationAddress, lease.SubnetMask,
               std::vector(routes.get(), routes.get() + lease.RouteTableSize), client_->lease_name_servers};
    return EFI_SUCCESS;
  }));
  return ReachHost(station);
}

EFI_STATUS Connection::ConnectBy(const ByPppoe& link) {
  NET_PPPOE_PROTOCOL& pppoe = protocols_->pppoe();
  Station station{.mask = kPointToPointMask};
  RETURN_IF_ERROR(TryControllers(pppoe, [&](EFI_HANDLE controller) {
    PPPOE_CONFIG config{};
    Credential(link.account, config.Login_Name);
    Credential(link.password, config.Login_Password);
    PPPOE_SERVICE* service = nullptr;
    const EFI_STATUS started = pppoe.PPPOEInit(&pppoe, controller, &service, &config);
    Wipe(MutableBytesOf(config));
    RETURN_IF_ERROR(started);
    RETURN_IF_ERROR(pppoe.Discovery(&pppoe, service));
    EFI_IPv4_ADDRESS dns{};
    RETURN_IF_ERROR(pppoe.Session(&pppoe, service, &station.address, &dns));
    station.controller = controller;
    station.name_servers = {dns};
    return EFI_SUCCESS;
  }));
  return ReachHost(station);
}

EFI_STATUS Connection::ConnectBy(const ByFixedAddress& link) {
  // Without a handshake, only the look-up shows which port has the cable.
  return TryControllers(LocateHandles(EFI_IP4_CONFIG_PROTOCOL::kGuid), [&](EFI_HANDLE controller) {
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
  NET_HTTP_PROTOCOL& http = protocols_->http();
  HTTP_CONTEXT* context = nullptr;
  RETURN_IF_ERROR(http.HTTPInit(&http, &context, station.address, station.mask));
  return http.HTTPConnect(&http, station.controller, Routes(station).get(), context);
}

EFI_STATUS Connection::LookUpHost(const Station& station, EFI_IPv4_ADDRESS dns_server) {
  client_->dns_server_address = dns_server;
  NET_DNS_PROTOCOL& dns = protocols_->dns();
  DNS_CONTEXT* context = nullptr;
  EFI_STATUS status = dns.DNSInit(&dns, &context, station.mask);
  if (!EFI_ERROR(status)) status = dns.DNSConnect(&dns, station.controller, Routes(station).get(), context);
  const std::string host(host_);
  if (!EFI_ERROR(status)) status = dns.GetIPbyName(&dns, context, host.c_str());
  client_->resolver.Close();
  Debug("net: look-up at %a: %r", FormatAddress(dns_server), status);
  return status;
}

Result<std::optional<IndexEntry>> Connection::FindUpdate() {
  NET_HTTP_PROTOCOL& http = protocols_->http();
  auto* context = static_cast<HTTP_CONTEXT*>(http.HttpData);
  const std::string host(host_);
  const EFI_STATUS status = http.GetIdx(&http, context, host.c_str(), index_path_.c_str());
  if (EFI_ERROR(status)) return Fail("read index", status);
  // Entry 0 is the newest.
  if (context->IdexCount == 0 || context->IdexDataptr->Version <= settings::kFirmwareVersion) {
    return std::optional<IndexEntry>();
  }
  return std::optional(EntryOf(*context->IdexDataptr));
}

Result<Buffer> Connection::Download(const IndexEntry& entry, const ProgressCallback& report) {
  NET_DOWNLOAD_PROTOCOL& download = protocols_->download();
  const std::string host(host_);
  void* image = nullptr;
  uint64_t size = 0;
  protocols_->ReportDownload(report);
  const EFI_STATUS status =
      download.DownloadFile(&download, host.c_str(), entry.Path().c_str(), true, false, &image, &size);
  protocols_->ReportDownload({});
  if (EFI_ERROR(status))
    return Fail(status == EFI_INCOMPATIBLE_VERSION || status == EFI_CRC_ERROR || status == EFI_VOLUME_CORRUPTED
                    ? "unzip"
                    : "download",
                status);
  // The image that `image` points to, which need not be copied.
  return protocols_->TakeImage();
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
