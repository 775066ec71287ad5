/*
 * Puts itself in front of the status-code protocol, writes progress codes, error codes and debug
 * texts as lines through the writer, and then passes each report on to the protocol it replaced.
 * Reports arrive without an object, so they reach the log through the static instance_, which must
 * be set before the override takes effect.
 */
#include "board/serial_log.h"

#include <utility>

#include "board/protocol_override.h"

namespace vantrel::board {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

SerialLog::SerialLog(Writer write) : write_(std::move(write)) {
  instance_ = this;
  previous_ = OverrideProtocol(&protocol_);
}

EFI_STATUS SerialLog::Report(uint32_t type, uint32_t value, uint32_t instance, const EFI_GUID* caller,
                             const EFI_STATUS_CODE_DATA* data) {
  const SerialLog& log = *instance_;
  // The mask drops the severity bits, so an error matches whatever its severity.
  switch (type & EFI_STATUS_CODE_TYPE_MASK) {
    case EFI_PROGRESS_CODE: log.WriteCode("progress ", value); break;
    case EFI_ERROR_CODE: log.WriteCode("error ", value); break;
    case EFI_DEBUG_CODE: log.WriteDebugText(data); break;
    default: break;
  }
  return log.previous_ ? log.previous_->ReportStatusCode(type, value, instance, caller, data) : EFI_SUCCESS;
}

// Formats by hand, because Format allocates.
void SerialLog::WriteCode(std::string_view label, uint32_t value) const {
  // Two digits a byte, without a terminator, so the length goes along with the pointer. The top
  // four bits are taken first: 0x03051001 gives 0, then 3, and so on.
  char digits[2 * sizeof(value)];
  for (char& digit : digits) {
    digit = "0123456789ABCDEF"[value >> 28];
    value <<= 4;
  }
  write_(label);
  write_({digits, sizeof(digits)});
  write_(kLineEnd);
}

void SerialLog::WriteDebugText(const EFI_STATUS_CODE_DATA* data) const {
  // The type GUID has to match before the cast below, since data of another type has another
  // layout.
  if (!data || data->Type != EFI_STATUS_CODE_STRING_DATA::kGuid) return;
  const auto& text = *reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(data);
  if (text.StringType != EFI_STATUS_CODE_STRING_DATA::kAscii || !text.Ascii) return;
  write_(text.Ascii);
  write_(kLineEnd);
}

}  // namespace vantrel::board
