#pragma once

#include "platform/uefi/unicode_collation.h"

namespace vantrel::sim {

// English collation: only the letters A to Z have two cases.
EFI_UNICODE_COLLATION_PROTOCOL MakeUnicodeCollation();

}  // namespace vantrel::sim
