#include "board/boot/boot_options.h"

#include <algorithm>

#include "platform/byte_writer.h"
#include "platform/debug.h"
#include "platform/device_path.h"
#include "platform/file.h"
#include "platform/protocol.h"
#include "platform/variable.h"

namespace vantrel::board {
namespace {

constexpr TextView kBootFile = u"\\EFI\\BOOT\\BOOTX64.EFI";
constexpr Variable kBootOrder{u"BootOrder", EFI_GLOBAL_VARIABLE};
constexpr uint32_t kActive = 0x01;

bool IsBootOptionName(const VariableName& variable) {
  constexpr TextView kPrefix = u"Boot";
  const TextView name = variable.name;
  return variable.guid == EFI_GLOBAL_VARIABLE && name.size() == kPrefix.size() + 4 && name.starts_with(kPrefix) &&
         std::ranges::all_of(name.substr(kPrefix.size()),
                             [](char16_t unit) { return HexDigitValue(unit).has_value(); });
}

std::vector<Buffer> ReadBootOptions() {
  std::vector<Buffer> options;
  for (const VariableName& variable : ListVariables()) {
    if (!IsBootOptionName(variable)) continue;
    if (auto value = Variable{variable.name.c_str(), variable.guid}.Read()) options.push_back(std::move(*value));
  }
  return options;
}

bool Contains(Bytes whole, Bytes part) {
  return std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end();
}

EFI_STATUS AppendTo(const Variable& variable, Bytes tail) {
  return variable.Write(ByteWriter().Append(variable.Read().value_or({})).Append(tail).bytes());
}

EFI_STATUS AddOption(const DevicePath& path, TextView description) {
  for (uint32_t number = 0; number <= UINT16_MAX; ++number) {
    const Text name = Format(u"Boot%04X", number);
    const Variable option{name.c_str(), EFI_GLOBAL_VARIABLE};
    if (option.Exists()) continue;
    ByteWriter value;
    value.U32(kActive).U16(static_cast<uint16_t>(path.size())).TerminatedText(description).Append(path.bytes());
    RETURN_IF_ERROR(option.Write(value.bytes()));
    return AppendTo(kBootOrder, BytesOf(static_cast<uint16_t>(number)));
  }
  return EFI_OUT_OF_RESOURCES;
}

}  // namespace

void AddOptionsForDisksWithout() {
  const std::vector<Buffer> options = ReadBootOptions();
  for (EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    const DevicePath path = DevicePath::OfHandle(volume).value_or({});
    const auto partition = path.Find(DeviceNodeKind::kHardDrive);
    if (!partition) continue;
    // The partition's node names it by its signature, on whichever port the disk is plugged into.
    if (std::ranges::any_of(options, [&](const Buffer& option) { return Contains(option, partition->bytes); }))
      continue;
    if (!File::OpenOnVolume(volume, kBootFile)) continue;
    const EFI_STATUS status = AddOption(path.From(partition->offset).AppendFile(kBootFile), u"UEFI OS");
    Debug("board: add boot option: %r", status);
  }
}

}  // namespace vantrel::board
