#pragma once

#include <optional>
#include <vector>

#include "platform/uefi/hii.h"

namespace vantrel::engine {

// The forms that a caller of SendForm wants to have shown, in place of all that there are.
struct FormRequest {
  std::vector<EFI_HII_HANDLE> handles;
  std::optional<EFI_GUID> form_set;
};

}  // namespace vantrel::engine
