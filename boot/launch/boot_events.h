// What other drivers can watch of a start. Each is signalled as a protocol that comes and goes.
#pragma once

#include "platform/uefi/base.h"

namespace vantrel::boot {

inline constexpr EFI_GUID HANDSHAKE_CHECKS_GUID = MakeGuid("FEF8E123-4A35-404C-9495-DCCE763711EF");
inline constexpr EFI_GUID BEFORE_TIMEOUT_WAIT_GUID = MakeGuid("1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D");
inline constexpr EFI_GUID AFTER_TIMEOUT_WAIT_GUID = MakeGuid("CAD40D6E-C871-4398-910D-2D74EE94711A");
inline constexpr EFI_GUID AFTER_SETUP_GUID = MakeGuid("03CCB061-CDA8-4C45-9609-ECDBCFD9E239");
// The first entry of BootOrder has returned.
inline constexpr EFI_GUID FIRST_BOOT_ATTEMPT_GUID = MakeGuid("C48D651C-9D0E-4CE7-AD39-EDD1AB836B30");
inline constexpr EFI_GUID SHELL_BOOT_GUID = MakeGuid("06449BC5-4494-4F8C-8773-1D2464C0E7EC");
inline constexpr EFI_GUID BEFORE_IMAGE_START_GUID = MakeGuid("3677770F-EFB2-43B2-B8AE-B302E9604882");
inline constexpr EFI_GUID AFTER_BOOT_ATTEMPT_GUID = MakeGuid("8C12A959-70BC-4362-B437-B80514A1916E");

// This one stays installed for as long as a boot that was chosen from a menu runs.
inline constexpr EFI_GUID BOOT_ENTRY_LAUNCH_MARKER = MakeGuid("C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E");

}  // namespace vantrel::boot
