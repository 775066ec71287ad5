#pragma once

#include "platform/uefi/hii_config_routing.h"
#include "platform/uefi/hii_database.h"
#include "platform/uefi/hii_font.h"
#include "platform/uefi/hii_string.h"
#include "platform/uefi/unicode_collation.h"

namespace vantrel::engine {

// The firmware's HII services. They may arrive after the driver has started, so each user locates them first.
class HiiProtocols {
 public:
  // EFI_NOT_FOUND while any of the four is missing. The accessors are valid after a success.
  EFI_STATUS LocateHiiProtocols();
  // While held, services once found are not looked up again: a setup run reads thousands of strings, and nothing takes
  // the HII services away while setup shows.
  void Hold(bool held) { held_ = held; }

  EFI_HII_FONT_PROTOCOL& font() const { return *font_; }
  EFI_HII_DATABASE_PROTOCOL& database() const { return *database_; }
  EFI_HII_STRING_PROTOCOL& strings() const { return *strings_; }
  EFI_HII_CONFIG_ROUTING_PROTOCOL& config_routing() const { return *config_routing_; }

 private:
  EFI_HII_FONT_PROTOCOL* font_ = nullptr;
  EFI_HII_DATABASE_PROTOCOL* database_ = nullptr;
  EFI_HII_STRING_PROTOCOL* strings_ = nullptr;
  EFI_HII_CONFIG_ROUTING_PROTOCOL* config_routing_ = nullptr;
  bool held_ = false;
};

// Version 2 of the protocol, else version 1, else null.
EFI_UNICODE_COLLATION_PROTOCOL* LocateUnicodeCollation();

}  // namespace vantrel::engine
