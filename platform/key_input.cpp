#include "platform/key_input.h"

#include "platform/protocol.h"
#include "platform/result.h"

namespace vantrel {
namespace {

constexpr int kPollsPerTimeout = 50;
constexpr size_t kPollIntervalMicroseconds = 1000;

template <typename Protocol>
Protocol* OnConsoleInput() {
  EFI_HANDLE console = SystemTable().ConsoleInHandle;
  return console ? HandleProtocol<Protocol>(console) : nullptr;
}

EFI_STATUS ReadReport(KEY_CODE_DATA& key) {
  if (auto* keyboard = OnConsoleInput<KEY_CODE_PROTOCOL>()) return keyboard->ReadKey(keyboard, &key);
  auto* input = OnConsoleInput<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>();
  if (!input) return EFI_UNSUPPORTED;
  EFI_KEY_DATA data{};
  RETURN_IF_ERROR(input->ReadKeyStrokeEx(input, &data));
  key = ToKeyCodeData(data);
  return EFI_SUCCESS;
}

bool IsShiftOnlyReport(const KEY_CODE_DATA& key) {
  return (key.KeyToggleState & EFI_KEY_STATE_EXPOSED) != 0 && key.ScanCode == SCAN_NULL && key.UnicodeChar == CHAR_NULL;
}

}  // namespace

bool HasKeyCodeProtocol() { return OnConsoleInput<KEY_CODE_PROTOCOL>() != nullptr; }

Result<KEY_CODE_DATA> ReadKey() {
  KEY_CODE_DATA key{};
  RETURN_IF_ERROR(ReadReport(key));
  if (IsShiftOnlyReport(key)) return EFI_NOT_READY;
  return key;
}

Result<KEY_CODE_DATA> ReadKeyAndDiscardRest() {
  auto key = ReadKey();
  for (bool more = static_cast<bool>(key); more;) more = static_cast<bool>(ReadKey());
  return key;
}

Result<KEY_CODE_DATA> ReadKeyWithTimeout() {
  for (int poll = 0; poll < kPollsPerTimeout; ++poll) {
    if (auto key = ReadKeyAndDiscardRest(); key.status() != EFI_NOT_READY) return key;
    IgnoreStatus(BootServices().Stall(kPollIntervalMicroseconds), "a wait that is cut short only polls sooner");
  }
  return EFI_NOT_READY;
}

bool MatchKeyShiftState(uint32_t state, uint32_t required) {
  for (const uint32_t pair : {kEitherShift, kEitherControl, kEitherAlt, kEitherLogo}) {
    if ((required & pair) == pair && (state & pair) != 0) state |= pair;
  }
  return ((state ^ required) & ~EFI_SHIFT_STATE_VALID) == 0;
}

bool MatchKey(const KEY_CODE_DATA& key, const KEY_SPEC& wanted) {
  return key.ScanCode == wanted.ScanCode && key.UnicodeChar == wanted.UnicodeChar &&
         MatchKeyShiftState(key.KeyShiftState, wanted.ShiftState);
}

}  // namespace vantrel
