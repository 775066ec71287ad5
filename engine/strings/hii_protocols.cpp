#include "engine/strings/hii_protocols.h"

#include "platform/protocol.h"

namespace vantrel::engine {

EFI_STATUS HiiProtocols::LocateHiiProtocols() {
  if (held_ && font_ && database_ && strings_ && config_routing_) return EFI_SUCCESS;
  font_ = LocateProtocol<EFI_HII_FONT_PROTOCOL>();
  database_ = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  strings_ = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  if (!config_routing_) config_routing_ = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  return font_ && database_ && strings_ && config_routing_ ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_UNICODE_COLLATION_PROTOCOL* LocateUnicodeCollation() {
  if (auto* collation = LocateProtocol<EFI_UNICODE_COLLATION_PROTOCOL>()) return collation;
  return LocateProtocol<EFI_UNICODE_COLLATION_PROTOCOL>(EFI_UNICODE_COLLATION_PROTOCOL::kVersion1Guid);
}

}  // namespace vantrel::engine
