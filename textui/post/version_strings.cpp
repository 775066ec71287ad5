#include "textui/post/version_strings.h"

#include "engine/strings/banner_strings.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/protocols/firmware_version.h"

namespace vantrel::textui {
namespace {

// The patterns print in hexadecimal, so each digit becomes a nibble.
uint32_t Nibbles(std::span<const char> digits) {
  uint32_t value = 0;
  for (const char digit : digits) value = value << 4 | ((digit - '0') & 0xF);
  return value;
}

}  // namespace

Result<Text> FormatVersionString(const Text& pattern) {
  const auto* board = LocateProtocol<FIRMWARE_VERSION_PROTOCOL>();
  if (!board) return EFI_NOT_FOUND;
  const void* record = nullptr;
  size_t size = 0;
  RETURN_IF_ERROR(board->GetRecord(FIRMWARE_VERSION_RECORD::kId, &record, &size));
  if (!record || size < sizeof(FIRMWARE_VERSION_RECORD)) return EFI_BAD_BUFFER_SIZE;

  const auto& version = *static_cast<const FIRMWARE_VERSION_RECORD*>(record);
  return Format(pattern, Nibbles(version.Major), Nibbles(version.Minor), Nibbles(version.Build), Nibbles(version.Year));
}

void UpdateVersionStrings(engine::HiiStrings& strings) {
  for (const engine::PlatformLanguage& language : strings.platform_languages()) {
    if (!engine::FillVersionLine(strings, language.code, FormatVersionString)) return;
  }
}

}  // namespace vantrel::textui
