#pragma once

#include "platform/debug.h"

namespace vantrel::update {

// Passes a status on. A failure leaves the line in the debug channel, with the status for its %r.
inline EFI_STATUS Logged(EFI_STATUS status, std::string_view line) {
  if (EFI_ERROR(status)) Debug(line, status);
  return status;
}

}  // namespace vantrel::update
