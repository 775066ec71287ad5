#pragma once

#include <string_view>

#include "platform/protocol.h"
#include "platform/protocols/firmware_version.h"
#include "platform/result.h"

namespace vantrel::board {

// Tells the driver which firmware this is.
class FirmwareVersion {
 public:
  static constexpr std::string_view kRecord = "2.20.1271.2026";

  FirmwareVersion() {
    IgnoreStatus(
        installed_.Install(nullptr, &protocol_),
        "a board service that cannot be installed is one the driver goes without, as on a board that has none");
  }

 private:
  static EFI_STATUS EFIAPI GetRecord(size_t id, const void** record, size_t* size) {
    if (id != FIRMWARE_VERSION_RECORD::kId) return EFI_NOT_FOUND;
    *record = kRecord.data();
    *size = kRecord.size();
    return EFI_SUCCESS;
  }

  FIRMWARE_VERSION_PROTOCOL protocol_{GetRecord};
  InstalledProtocol installed_;
};

}  // namespace vantrel::board
