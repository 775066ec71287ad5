#include "boot/menu/hot_keys.h"

#include <algorithm>

#include "boot/options/boot_option.h"
#include "platform/byte_reader.h"
#include "platform/event.h"
#include "platform/key_input.h"
#include "platform/result.h"
#include "platform/variable.h"

namespace vantrel::boot {
namespace {

constexpr int kFirstModifierBit = 8;
constexpr int kKeyCountShift = 30;
// What each modifier bit of the variable asks for; the last two are the menu key and SysReq.
constexpr uint32_t kModifiers[] = {kEitherShift, kEitherControl, kEitherAlt, kEitherLogo, 0x100, 0x200};

void AnnounceKeySupport() {
  constexpr uint32_t kKeysSupported = 0x01;
  Variable support{u"BootOptionSupport", EFI_GLOBAL_VARIABLE, kVolatileRuntime};
  uint32_t value = 0;
  uint32_t attributes = 0;
  if (const auto stored = support.Read(&attributes)) {
    CopyBytes(MutableBytesOf(value), *stored);
    support.attributes = attributes;
  }
  value |= kKeysSupported;
  IgnoreStatus(support.WriteIfChanged(BytesOf(value)),
               "the flag tells the operating system what the keys can do, and the keys work without it");
}

bool IsOptionUnchanged(const HOTKEY_BOOT_OPTION& key) {
  const Text name = OptionVariableName(OptionKind::kBoot, key.BootOption);
  const auto option = Variable{name.c_str(), EFI_GLOBAL_VARIABLE}.Read();
  uint32_t crc = 0;
  if (!option || EFI_ERROR(BootServices().CalculateCrc32(option->data(), option->size(), &crc))) return false;
  return crc != 0 && crc == key.BootOptionCrc;
}

void AddHotkeyBootOption(const Text& name, std::vector<HOTKEY_BOOT_OPTION>& keys) {
  const auto variable = Variable{name.c_str(), EFI_GLOBAL_VARIABLE}.Read();
  if (!variable) return;
  if (const auto key = ParseHotKey(*variable); key && IsOptionUnchanged(*key)) keys.push_back(*key);
}

}  // namespace

std::optional<HOTKEY_BOOT_OPTION> ParseHotKey(Bytes variable) {
  ByteReader in(variable);
  HOTKEY_BOOT_OPTION row{.Key = {.ShiftState = EFI_SHIFT_STATE_VALID}};
  const uint32_t key_data = in.U32();
  row.BootOptionCrc = in.U32();
  row.BootOption = in.U16();
  // UEFI packs the header into 10 bytes, but some writers pad it to 12. Keys take 4, so the size tells which.
  if (variable.size() % sizeof(EFI_INPUT_KEY) == 0) in.Skip(sizeof(uint16_t));

  for (size_t i = 0; i < std::size(kModifiers); ++i) {
    if (key_data & 1U << (kFirstModifierBit + i)) row.Key.ShiftState |= kModifiers[i];
  }
  for (uint32_t count = key_data >> kKeyCountShift; count > 0; --count) {
    row.Key.ScanCode |= in.U16();
    row.Key.UnicodeChar |= in.U16();
  }
  return in.Ok() ? std::optional(row) : std::nullopt;
}

void HotKeys::LoadHotkeyBootOptions() {
  AnnounceKeySupport();
  std::vector<HOTKEY_BOOT_OPTION> keys;
  for (const VariableName& variable : ListVariables()) {
    if (variable.guid == EFI_GLOBAL_VARIABLE && ParseNumberedName(variable.name, u"Key"))
      AddHotkeyBootOption(variable.name, keys);
  }
  const RaisedPriority no_timer(TPL_NOTIFY);
  keys_.swap(keys);
}

std::optional<uint16_t> HotKeys::Find(const KEY_CODE_DATA& key) const {
  const auto row = std::ranges::find_if(keys_, [&](const auto& bound) { return MatchKey(key, bound.Key); });
  return row == keys_.end() ? std::nullopt : std::optional(row->BootOption);
}

}  // namespace vantrel::boot
