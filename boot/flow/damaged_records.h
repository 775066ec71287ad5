// Stored records that no firmware wrote so: the owner hears of them on the POST screen instead of meeting their
// effects.
#pragma once

#include <cstdint>

#include "platform/uefi/status_code.h"

namespace vantrel::textui {
struct TextUi;
}

namespace vantrel::boot {

// The error code that reports such a record, from the range that the status codes leave to a vendor.
inline constexpr uint32_t kDamagedRecordCode = EFI_SOFTWARE_DXE_BS_DRIVER | 0x8001;

// The first entry of HOOK_POST_SECURITY_CHECK, ahead of any password check. A damaged password record is cleared, so
// that damage neither becomes a password nobody knows nor silently drops one; the next reload of the setup data writes
// it afresh without passwords. Settings of the wrong size are only told of here: that reload rebuilds them.
// `settings_repaired` tells of settings that the caller has repaired already; they share the settings' line.
void ReportDamagedRecords(textui::TextUi& ui, bool settings_repaired = false);

}  // namespace vantrel::boot
