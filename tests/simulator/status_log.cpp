#include "tests/simulator/status_log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/simulator/handle_database.h"

namespace vantrel::sim {

void StatusLog::PowerOn(HandleDatabase& handles) {
  Clear();
  ServeTable<&StatusLog::Report>(this, protocol_.ReportStatusCode, "ReportStatusCode", TPL_HIGH_LEVEL);
  handles.Install(nullptr, &protocol_);
}

bool StatusLog::Reported(uint32_t value) const { return std::ranges::count(codes_, value, &Code::value) != 0; }

void StatusLog::Clear() {
  codes_.clear();
  text_.clear();
}

EFI_STATUS StatusLog::Report(uint32_t type, uint32_t value, uint32_t, const EFI_GUID*,
                             const EFI_STATUS_CODE_DATA* data) {
  if ((type & EFI_STATUS_CODE_TYPE_MASK) != EFI_DEBUG_CODE) codes_.push_back({type, value});
  if (!data || data->Type != EFI_STATUS_CODE_STRING_DATA::kGuid) return EFI_SUCCESS;
  std::string line = reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(data)->Ascii;
  if (!line.ends_with('\n')) line += '\n';
  if (std::getenv("VANTREL_TRACE")) std::fputs(line.c_str(), stderr);
  text_ += line;
  return EFI_SUCCESS;
}

}  // namespace vantrel::sim
