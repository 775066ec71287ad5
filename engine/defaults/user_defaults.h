// The user's own defaults: a copy of the working values, kept in a variable. Passwords are no part of them.
#pragma once

#include "platform/uefi/base.h"

// The variable is a 32-bit count and that many of these, each followed by its bytes.
struct [[gnu::packed]] USER_DEFAULTS_ENTRY {
  uint32_t Index;
  uint16_t Size;
  EFI_GUID Guid;
  char16_t Name[40];
};
static_assert(sizeof(USER_DEFAULTS_ENTRY) == 102 && offsetof(USER_DEFAULTS_ENTRY, Name) == 22);

namespace vantrel::engine {

struct Engine;

[[nodiscard]] EFI_STATUS SaveUserDefaults(Engine& engine);

// Copies those entries into the working copy that still match a variable in name, GUID and size. EFI_NOT_FOUND when
// there are no user defaults; a damaged record is EFI_VOLUME_CORRUPTED, and nothing of it is applied.
EFI_STATUS LoadUserDefaults(Engine& engine);

}  // namespace vantrel::engine
