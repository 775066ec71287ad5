// The platform's status-code channel. Without one these do nothing; they never stop the flow.
#pragma once

#include "platform/format.h"
#include "platform/uefi/status_code.h"

namespace vantrel {

// Allocates nothing, so it can report that memory ran out.
void ReportStatusCode(uint32_t type, uint32_t value);
inline void ReportProgress(uint32_t value) { ReportStatusCode(EFI_PROGRESS_CODE, value); }
inline void ReportError(uint32_t value) { ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, value); }

void ReportDebugText(const char* line);

// One line, without its line end, that names the step and its status: Debug("read index: %r", status).
template <typename... Arguments>
void Debug(std::string_view pattern, const Arguments&... arguments) {
  ReportDebugText(FormatAscii(pattern, arguments...).c_str());
}

}  // namespace vantrel
