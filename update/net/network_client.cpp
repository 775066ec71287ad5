#include "update/net/network_client.h"

#include "platform/debug.h"

namespace vantrel::update {

EFI_STATUS NetworkClient::OpenPppoe(EFI_HANDLE controller, std::string_view name, std::string_view password) {
  if (!controller) return EFI_ABORTED;
  if (!make_pppoe) return EFI_UNSUPPORTED;
  Release();
  auto link = make_pppoe(controller, name.substr(0, kMaxPppoeCredential), password.substr(0, kMaxPppoeCredential));
  if (!link) return link.status();
  pppoe = *std::move(link);
  return EFI_SUCCESS;
}

EFI_STATUS NetworkClient::Resolve(std::string_view host) {
  const auto address = resolver.Resolve(host);
  if (!address) return address.status();
  resolved_address = *address;
  Debug("net: %a is %a", host, FormatAddress(resolved_address));
  return EFI_SUCCESS;
}

Result<DownloadIndex> NetworkClient::FetchIndex(std::string_view host, std::string_view path) {
  constexpr size_t kMaxIndex = kMiB;
  const auto text = http.Get(host, path, kMaxIndex);
  if (!text) return text.status();
  return ParseDownloadIndex(*text);
}

void NetworkClient::Release() {
  http.Abort();
  resolver.Close();
  pppoe.reset();
}

}  // namespace vantrel::update
