#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "platform/buffer.h"
#include "platform/text.h"
#include "update/net/download_index.h"
#include "update/net/pppoe_link.h"
#include "update/net/progress.h"

namespace vantrel::update {

struct NetworkClient;
class NetworkProtocols;
struct Station;

// The three ways to bring a link up.
struct ByDhcp {};
struct ByPppoe {
  TextView account;
  TextView password;
};
struct ByFixedAddress {
  EFI_IPv4_ADDRESS address{};
  EFI_IPv4_ADDRESS mask{};
  EFI_IPv4_ADDRESS gateway{};
  EFI_IPv4_ADDRESS dns_server{};
};
using LinkChoice = std::variant<ByDhcp, ByPppoe, ByFixedAddress>;

// The way to the download host: everything of an online update that is neither page nor flashing. Each call returns
// within a limit. A failure takes the connection down and leaves nothing behind, so the next attempt starts clean.
class Connection {
 public:
  // `image` is the driver's image handle. Nothing happens in firmware before the first Connect.
  explicit Connection(EFI_HANDLE image, PppoeLinkFactory make_pppoe = {});
  ~Connection();

  // Brings the link up, looks the host up and connects to it.
  EFI_STATUS Connect(const LinkChoice& link);
  // The newest file of the index, or nothing when the running firmware is up to date.
  Result<std::optional<IndexEntry>> FindUpdate();
  // Fetches and unzips the file. The image is not checked yet, so it is not copied anywhere either.
  Result<Buffer> Download(const IndexEntry& entry, const ProgressCallback& report = {});
  void Disconnect();

  bool connected() const { return connected_; }

 private:
  EFI_STATUS ConnectBy(const ByDhcp& link);
  EFI_STATUS ConnectBy(const ByPppoe& link);
  EFI_STATUS ConnectBy(const ByFixedAddress& link);
  EFI_STATUS ReachHost(const Station& station);
  EFI_STATUS LookUpHost(const Station& station, EFI_IPv4_ADDRESS dns_server);
  EFI_STATUS Fail(const char* step, EFI_STATUS status);

  std::unique_ptr<NetworkClient> client_;
  std::unique_ptr<NetworkProtocols> protocols_;
  std::string_view host_;
  std::string index_path_;
  bool connected_ = false;
};

}  // namespace vantrel::update
