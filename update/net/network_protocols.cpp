#include "update/net/network_protocols.h"

#include "platform/board_settings.h"
#include "platform/debug.h"
#include "platform/pool.h"
#include "platform/result.h"
#include "platform/uefi/dhcp4.h"
#include "platform/uefi/managed_network.h"
#include "update/flash/firmware_update.h"
#include "update/net/dhcp.h"
#include "update/net/usb_copy.h"

namespace vantrel::update {
namespace {

// What an empty index reads as: older than any firmware.
constexpr uint64_t kNoVersion = 315;

template <typename Service, typename Protocol>
EFI_STATUS EFIAPI ListControllers(Protocol*, size_t* count, EFI_HANDLE** handles) {
  return BootServices().LocateHandleBuffer(ByProtocol, &Service::kServiceGuid, nullptr, count, handles);
}

EFI_STATUS EFIAPI StrToIp(const char16_t* text, EFI_IPv4_ADDRESS* address) {
  if (const auto parsed = ParseAddress(ViewOf(text)); parsed && address) *address = *parsed;
  return EFI_SUCCESS;
}

Station Placed(Station station, EFI_HANDLE controller, const EFI_IP4_IPCONFIG_DATA* routes) {
  station.controller = controller;
  if (routes && routes->RouteTable) {
    station.routes.assign(routes->RouteTable, routes->RouteTable + routes->RouteTableSize);
  }
  return station;
}

std::string_view FieldText(std::span<const char> field) {
  const std::string_view text(field.data(), field.size());
  return text.substr(0, text.find('\0'));
}

}  // namespace

struct NetworkProtocols::Slots {
  template <typename Protocol>
  static NetworkProtocols& Owner(Protocol* self) {
    return Bound<Protocol>::OwnerOf(self);
  }

  static EFI_STATUS EFIAPI CableStart(NET_CABLE_PROTOCOL* self, EFI_HANDLE controller, EFI_IP4_IPCONFIG_DATA* config) {
    if (!self || !controller || !config) return EFI_INVALID_PARAMETER;
    const auto lease = AcquireLease(self->ImageHandle, controller);
    if (!lease) return lease.status();
    auto* routes = static_cast<EFI_IP4_ROUTE_TABLE*>(CopyToPool(ElementBytes(lease->routes)));
    if (!routes) return EFI_OUT_OF_RESOURCES;
    *config = {lease->address, lease->mask, static_cast<uint32_t>(lease->routes.size()), routes};
    Owner(self).client_.lease_name_servers = lease->name_servers;
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI CableStop(NET_CABLE_PROTOCOL*) { return EFI_SUCCESS; }

  // Null for a service that is not the current one.
  static PppoeLink* LinkOf(NET_PPPOE_PROTOCOL* self, PPPOE_SERVICE* service) {
    PppoeLink* link = Owner(self).client_.pppoe.get();
    return static_cast<void*>(service) == link ? link : nullptr;
  }

  static EFI_STATUS EFIAPI PppoeInit(NET_PPPOE_PROTOCOL* self, EFI_HANDLE controller, PPPOE_SERVICE** service,
                                     PPPOE_CONFIG* config) {
    if (!service || !config) return EFI_INVALID_PARAMETER;
    NetworkClient& client = Owner(self).client_;
    const std::string_view name = FieldText(config->Login_Name);
    const std::string_view password = FieldText(config->Login_Password);
    RETURN_IF_ERROR(client.OpenPppoe(controller, name, password));
    *service = reinterpret_cast<PPPOE_SERVICE*>(client.pppoe.get());
    // What the link starts with. The concentrator's name and cookie come only with its offer.
    static constexpr uint8_t kService[] = {'B', 'I', 'O', 'S'};
    constexpr uint16_t kConfigureRequestLength = 14;
    constexpr uint16_t kMru = 1492;
    config->ServiceName = kService;
    config->ServiceNameLength = sizeof(kService);
    config->AcName = config->AcCookie = nullptr;
    config->AcNameLength = config->AcCookieLength = config->Retries = 0;
    config->Protocol = 0;
    config->ConfigureRequestLength = kConfigureRequestLength;
    config->Mru = kMru;
    config->AccmOption = 0;
    config->MruOption = 1;
    config->Login_NameLength = static_cast<uint8_t>(name.size());
    config->Login_PasswordLength = static_cast<uint8_t>(password.size());
    return EFI_SUCCESS;
  }

  template <EFI_STATUS (PppoeLink::*kStep)()>
  static EFI_STATUS EFIAPI PppoeStep(NET_PPPOE_PROTOCOL* self, PPPOE_SERVICE* service) {
    PppoeLink* link = LinkOf(self, service);
    return link ? (link->*kStep)() : EFI_INVALID_PARAMETER;
  }

  static EFI_STATUS EFIAPI PppoeSession(NET_PPPOE_PROTOCOL* self, PPPOE_SERVICE* service, EFI_IPv4_ADDRESS* local,
                                        EFI_IPv4_ADDRESS* dns) {
    PppoeLink* link = LinkOf(self, service);
    if (!link || !local || !dns) return EFI_INVALID_PARAMETER;
    const auto addresses = link->Session();
    if (!addresses) return addresses.status();
    *local = addresses->local;
    *dns = addresses->primary_dns;
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI DnsInit(NET_DNS_PROTOCOL* self, DNS_CONTEXT** context, EFI_IPv4_ADDRESS mask) {
    if (!context) return EFI_INVALID_PARAMETER;
    NetworkProtocols& owner = Owner(self);
    owner.client_.resolver.Close();
    owner.dns_station_ = {.address = owner.client_.dns_station_address, .mask = mask};
    owner.dns_server_ = owner.client_.dns_server_address;
    *context = reinterpret_cast<DNS_CONTEXT*>(&owner.client_.resolver);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI DnsConnect(NET_DNS_PROTOCOL* self, EFI_HANDLE controller,
                                      const EFI_IP4_IPCONFIG_DATA* routes, DNS_CONTEXT*) {
    NetworkProtocols& owner = Owner(self);
    return owner.client_.resolver.Open(self->ImageHandle, Placed(owner.dns_station_, controller, routes),
                                       owner.dns_server_);
  }

  static EFI_STATUS EFIAPI GetIpByName(NET_DNS_PROTOCOL* self, DNS_CONTEXT*, const char* host) {
    return host ? Owner(self).client_.Resolve(host) : EFI_INVALID_PARAMETER;
  }

  static EFI_STATUS EFIAPI GetIdxIpByName(NET_DNS_PROTOCOL* self, DNS_CONTEXT*) {
    return Owner(self).client_.Resolve(settings::kFirstDownloadSite.host);
  }

  static EFI_STATUS EFIAPI HttpInit(NET_HTTP_PROTOCOL* self, HTTP_CONTEXT** context, EFI_IPv4_ADDRESS station,
                                    EFI_IPv4_ADDRESS mask) {
    if (!context) return EFI_INVALID_PARAMETER;
    NetworkProtocols& owner = Owner(self);
    owner.client_.http.Abort();
    owner.ResetHttpContext();
    owner.http_station_ = {.address = station, .mask = mask};
    *context = &owner.context_;
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI HttpConnect(NET_HTTP_PROTOCOL* self, EFI_HANDLE controller,
                                       const EFI_IP4_IPCONFIG_DATA* routes, HTTP_CONTEXT*) {
    NetworkProtocols& owner = Owner(self);
    owner.context_.RouteList = routes;
    return owner.client_.http.Connect(self->ImageHandle, Placed(owner.http_station_, controller, routes),
                                      owner.client_.resolved_address);
  }

  static EFI_STATUS EFIAPI GetIdx(NET_HTTP_PROTOCOL* self, HTTP_CONTEXT*, const char* host, const char* path) {
    if (!host || !path) return EFI_INVALID_PARAMETER;
    const auto index = Owner(self).client_.FetchIndex(host, path);
    if (index) Owner(self).ShowIndex(*index);
    return index.status();
  }

  static EFI_STATUS EFIAPI Disconnect(NET_HTTP_PROTOCOL* self, HTTP_CONTEXT*) {
    return Owner(self).client_.http.Disconnect();
  }

  static EFI_STATUS EFIAPI DownloadFile(NET_DOWNLOAD_PROTOCOL* self, const char* host, const char* path, bool unzip,
                                        bool copy_to_usb, void** image, uint64_t* size) {
    if (!self->HttpData || !host || !path || (unzip && (!image || !size))) return EFI_INVALID_PARAMETER;
    NetworkProtocols& owner = Owner(self);
    RETURN_IF_ERROR(owner.Download(host, path, unzip));
    if (!unzip) return EFI_SUCCESS;
    *image = owner.context_.Rom;
    *size = owner.context_.RomSize;
    if (copy_to_usb) owner.KeepOnSticks();
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI GetProgress(NET_DOWNLOAD_PROTOCOL* self, uint64_t* total, uint64_t* received) {
    if (!total || !received) return EFI_INVALID_PARAMETER;
    const TransferProgress progress = Owner(self).client_.http.progress();
    *total = progress.total;
    *received = progress.received;
    return EFI_SUCCESS;
  }
};

NetworkProtocols::NetworkProtocols(NetworkClient& client)
    : client_(client),
      dns_{{client.agent, nullptr, ListControllers<EFI_UDP4_PROTOCOL>, Slots::DnsInit, Slots::DnsConnect,
            Slots::GetIpByName, Slots::GetIdxIpByName},
           this},
      http_{{client.agent, nullptr, nullptr, ListControllers<EFI_TCP4_PROTOCOL>, StrToIp, Slots::HttpInit,
             Slots::HttpConnect, Slots::GetIdx, nullptr, Slots::Disconnect},
            this},
      pppoe_{{client.agent, nullptr, ListControllers<EFI_MANAGED_NETWORK_PROTOCOL>, Slots::PppoeInit,
              Slots::PppoeStep<&PppoeLink::Discovery>, Slots::PppoeSession, Slots::PppoeStep<&PppoeLink::Stop>},
             this},
      cable_{{client.agent, ListControllers<EFI_DHCP4_PROTOCOL>, Slots::CableStart, Slots::CableStop}, this},
      download_{{nullptr, Slots::DownloadFile, Slots::GetProgress}, this},
      publications_{{{&NET_DNS_PROTOCOL::kGuid, &dns_.table},
                     {&NET_HTTP_PROTOCOL::kGuid, &http_.table},
                     {&NET_PPPOE_PROTOCOL::kGuid, &pppoe_.table},
                     {&NET_CABLE_PROTOCOL::kGuid, &cable_.table},
                     {&NET_DOWNLOAD_PROTOCOL::kGuid, &download_.table}}} {}

EFI_STATUS NetworkProtocols::Install() {
  if (handle_) return EFI_SUCCESS;
  for (Publication& publication : publications_) {
    if (const EFI_STATUS status = Publish(publication); EFI_ERROR(status)) {
      Uninstall();
      return status;
    }
  }
  dns_.table.DriverHandle = http_.table.DriverHandle = pppoe_.table.DriverHandle = handle_;
  return EFI_SUCCESS;
}

EFI_STATUS NetworkProtocols::Publish(Publication& publication) {
  RETURN_IF_ERROR(publication.installed.Install(handle_, *publication.guid, publication.interface));
  handle_ = publication.installed.handle();
  void* interface = nullptr;
  return BootServices().OpenProtocol(handle_, publication.guid, &interface, client_.agent, handle_,
                                     EFI_OPEN_PROTOCOL_BY_DRIVER);
}

void NetworkProtocols::Uninstall() {
  for (Publication& publication : publications_) {
    if (publication.installed)
      IgnoreStatus(BootServices().CloseProtocol(handle_, publication.guid, client_.agent, handle_),
                   "a protocol that cannot be closed on the way out has no one left to tell");
    publication.installed.Uninstall();
  }
  handle_ = nullptr;
}

void NetworkProtocols::SetConnected(bool connected) {
  ResetHttpContext();
  http_.table.HttpData = download_.table.HttpData = connected ? &context_ : nullptr;
}

void NetworkProtocols::ResetHttpContext() {
  context_ = {.ImageHandle = client_.agent, .DriverHandle = handle_};
  archive_ = {};
  image_ = {};
}

void NetworkProtocols::ShowIndex(const DownloadIndex& index) {
  index_ = {{{.Version = kNoVersion}}};
  for (size_t i = 0; i < index.size(); ++i) {
    // Callers read only entry 0.
    const IndexEntry& entry = i == 0 ? *NewestEntry(index) : index[i];
    const auto& [name, directory] = index_texts_[i] = {Widen(entry.name), Widen(entry.directory)};
    index_[i] = {nullptr, name.c_str(), entry.version, entry.year, entry.month, entry.day, directory.c_str()};
  }
  context_.IdexCount = static_cast<uint8_t>(index.size());
  context_.IdexDataptr = index_.data();
}

Buffer NetworkProtocols::TakeImage() {
  context_.Rom = nullptr;
  context_.RomSize = 0;
  return std::move(image_.content);
}

// A file that the checks refuse stays off the sticks, and nobody is there to ask about replacing one.
void NetworkProtocols::KeepOnSticks() const {
  const auto details = CheckDownload(client_.agent, image_.content);
  Debug("net: check before the copy: %r", details.status());
  if (details) CopyFileToUsb(ImageFileName(details->model, details->version), image_.content, {});
}

EFI_STATUS NetworkProtocols::Download(std::string_view host, std::string_view path, bool unzip) {
  auto archive = client_.http.Get(host, path, NetworkClient::kMaxArchive, report_);
  if (!archive) return archive.status();
  archive_ = *std::move(archive);
  context_.zipRom = archive_.data();
  context_.zipRomSize = archive_.size();
  if (!unzip) return EFI_SUCCESS;

  auto image = UnzipFirstEntry(archive_);
  if (!image) return image.status();
  image_ = *std::move(image);
  context_.Rom = image_.content.data();
  context_.RomSize = image_.content.size();
  CopyText(context_.outFileName, image_.name);
  return EFI_SUCCESS;
}

}  // namespace vantrel::update
