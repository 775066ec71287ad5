#pragma once

#include <vector>

#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/uefi/ip4_config.h"

namespace vantrel::board {

// Puts the old IP4 configuration protocol on every controller that can do IPv4. Newer network stacks no longer have
// it, and the setup driver picks the controllers for a fixed address by it. It configures nothing.
class Ip4Config {
 public:
  Ip4Config();

 private:
  void MarkControllers();

  EFI_IP4_CONFIG_PROTOCOL protocol_;
  std::vector<InstalledProtocol> installed_;
  Event watch_;
};

}  // namespace vantrel::board
