#pragma once

#include "update/net/dns_resolver.h"
#include "update/net/download_index.h"
#include "update/net/http_client.h"
#include "update/net/pppoe_link.h"

namespace vantrel::update {

// The single steps of a connection, and all that they hold in firmware. Connection takes them in order;
// NetworkProtocols offers them one by one.
struct NetworkClient {
  static constexpr size_t kMaxArchive = Buffer::kDefaultLimit;

  NetworkClient(EFI_HANDLE image, PppoeLinkFactory factory) : agent(image), make_pppoe(std::move(factory)) {}

  // Replaces the link that there was.
  EFI_STATUS OpenPppoe(EFI_HANDLE controller, std::string_view name, std::string_view password);
  // Sets `resolved_address`, which a failure leaves as it was.
  EFI_STATUS Resolve(std::string_view host);
  Result<DownloadIndex> FetchIndex(std::string_view host, std::string_view path);
  // Gives back every child, event and timer.
  void Release();

  const EFI_HANDLE agent;
  const PppoeLinkFactory make_pppoe;

  EFI_IPv4_ADDRESS dns_server_address{};
  EFI_IPv4_ADDRESS dns_station_address{};
  EFI_IPv4_ADDRESS resolved_address{};
  // Of the last lease that the cable interface took, which has no word for them.
  std::vector<EFI_IPv4_ADDRESS> lease_name_servers;

  // The sockets run over the link, so they go before it does.
  std::unique_ptr<PppoeLink> pppoe;
  DnsResolver resolver;
  HttpClient http;
};

}  // namespace vantrel::update
