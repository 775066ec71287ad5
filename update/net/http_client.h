#pragma once

#include "update/net/http_message.h"
#include "update/net/progress.h"
#include "update/net/tcp_socket.h"

namespace vantrel::update {

// Fetches files from one server, over a connection that it keeps between requests.
class HttpClient {
 public:
  EFI_STATUS Connect(EFI_HANDLE agent, const Station& station, EFI_IPv4_ADDRESS server);
  EFI_STATUS Disconnect();
  // Without waiting for the server, which may be the reason.
  void Abort();

  // The body, byte for byte. EFI_OUT_OF_RESOURCES when it is longer than the limit.
  Result<Buffer> Get(std::string_view host, std::string_view path, size_t limit, const ProgressCallback& report = {});

  // All zero outside Get.
  TransferProgress progress() const { return progress_; }

 private:
  EFI_STATUS OpenSocket();
  EFI_STATUS Exchange(std::string_view request, HttpResponse& response, const ProgressCallback& report);

  EFI_HANDLE agent_ = nullptr;
  Station station_;
  EFI_IPv4_ADDRESS server_{};
  TcpSocket socket_;
  TransferProgress progress_;
};

}  // namespace vantrel::update
