#pragma once

#include <array>

#include "platform/protocol.h"
#include "platform/protocols/network_client.h"
#include "update/net/network_client.h"
#include "update/net/unzip.h"

namespace vantrel::update {

// The five network interfaces, over a NetworkClient. There is one context of each kind; Init starts it anew.
class NetworkProtocols {
 public:
  explicit NetworkProtocols(NetworkClient& client);
  ~NetworkProtocols() { Uninstall(); }

  // All five on a new handle, each opened for the client's own use. Does nothing when they are there.
  EFI_STATUS Install();
  // Sets the two HttpData words while the connection is up, and clears them afterwards.
  void SetConnected(bool connected);
  // Told the percentage while DownloadFile receives, as the receive loop knows it; polling GetProgress would need a
  // timer beside it.
  void ReportDownload(ProgressCallback report) { report_ = std::move(report); }

  // What the last DownloadFile unzipped, which the context then no longer points to.
  Buffer TakeImage();

  NET_CABLE_PROTOCOL& cable() { return cable_.table; }
  NET_PPPOE_PROTOCOL& pppoe() { return pppoe_.table; }
  NET_DNS_PROTOCOL& dns() { return dns_.table; }
  NET_HTTP_PROTOCOL& http() { return http_.table; }
  NET_DOWNLOAD_PROTOCOL& download() { return download_.table; }

 private:
  struct Slots;
  template <typename Protocol>
  using Bound = BoundProtocol<Protocol, NetworkProtocols>;

  struct Publication {
    const EFI_GUID* guid;
    void* interface;
    InstalledProtocol installed;
  };

  EFI_STATUS Publish(Publication& publication);
  void Uninstall();
  void ResetHttpContext();
  void ShowIndex(const DownloadIndex& index);
  EFI_STATUS Download(std::string_view host, std::string_view path, bool unzip);
  void KeepOnSticks() const;

  NetworkClient& client_;
  Bound<NET_DNS_PROTOCOL> dns_;
  Bound<NET_HTTP_PROTOCOL> http_;
  Bound<NET_PPPOE_PROTOCOL> pppoe_;
  Bound<NET_CABLE_PROTOCOL> cable_;
  Bound<NET_DOWNLOAD_PROTOCOL> download_;
  EFI_HANDLE handle_ = nullptr;
  std::array<Publication, 5> publications_;

  // What the Init slots were told, for the Connect slots.
  Station dns_station_;
  EFI_IPv4_ADDRESS dns_server_{};
  Station http_station_;

  // The HTTP context and what it points to.
  HTTP_CONTEXT context_{};
  std::array<IDEX_DATA, kMaxIndexEntries> index_{};
  std::array<std::pair<Text, Text>, kMaxIndexEntries> index_texts_;
  Buffer archive_;
  UnzippedFile image_;
  ProgressCallback report_;
};

}  // namespace vantrel::update
