#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/result.h"
#include "platform/uefi/network.h"

namespace vantrel::update {

inline constexpr size_t kMaxPppoeCredential = 40;

struct PppAddresses {
  EFI_IPv4_ADDRESS local{};
  EFI_IPv4_ADDRESS primary_dns{};
};

// PPPoE on one controller. Destroying it stops it and releases its children, events and timer.
class PppoeLink {
 public:
  virtual ~PppoeLink() = default;

  // Finds an access concentrator and gets a session from it.
  virtual EFI_STATUS Discovery() = 0;
  // Negotiates PPP in that session, and publishes the session record.
  virtual Result<PppAddresses> Session() = 0;
  virtual EFI_STATUS Stop() = 0;
};

// Makes a link that has sent nothing yet. The credentials have at most kMaxPppoeCredential characters, and are wiped
// after the call.
using PppoeLinkFactory = std::function<Result<std::unique_ptr<PppoeLink>>(EFI_HANDLE controller, std::string_view name,
                                                                          std::string_view password)>;

}  // namespace vantrel::update
