#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/uefi/ip4.h"

namespace vantrel::update {

inline constexpr EFI_IPv4_ADDRESS kAnyAddress{};

// Our end of a link: where sockets are opened, and with which addresses.
struct Station {
  EFI_HANDLE controller = nullptr;
  EFI_IPv4_ADDRESS address{};
  EFI_IPv4_ADDRESS mask{};
  std::vector<EFI_IP4_ROUTE_TABLE> routes;
  // What the link named, in its order.
  std::vector<EFI_IPv4_ADDRESS> name_servers;
};

constexpr EFI_IP4_ROUTE_TABLE DefaultRoute(EFI_IPv4_ADDRESS gateway) { return {kAnyAddress, kAnyAddress, gateway}; }

// A dotted quad, which blanks may precede and follow.
std::optional<EFI_IPv4_ADDRESS> ParseAddress(TextView text);
std::string FormatAddress(EFI_IPv4_ADDRESS address);

// For a UDP4 or a TCP4 instance. The route to the station's own subnet, which has no gateway, is there already.
template <typename Protocol>
EFI_STATUS AddRoutes(Protocol* protocol, const Station& station) {
  for (const auto& [subnet, mask, gateway] : station.routes) {
    if (gateway == kAnyAddress) continue;
    const EFI_STATUS status = protocol->Routes(protocol, false, &subnet, &mask, &gateway);
    if (EFI_ERROR(status)) return status;
  }
  return EFI_SUCCESS;
}

}  // namespace vantrel::update
