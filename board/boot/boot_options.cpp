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
// The hard-drive nodes of the partitions that have had their option.
constexpr Variable kKnownDisks{u"KnownBootDisks", MakeGuid("7D1E4B60-A3C8-4F95-8B27-6E09D5C3A1F8"), kStoredBootOnly};
constexpr uint32_t kActive = 0x01;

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

void AddOptionsForNewDisks() {
  const Buffer known = kKnownDisks.Read().value_or({});
  for (EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    const DevicePath path = DevicePath::OfHandle(volume).value_or({});
    const auto partition = path.Find(DeviceNodeKind::kHardDrive);
    if (!partition || Contains(known, partition->bytes)) continue;
    if (!File::OpenOnVolume(volume, kBootFile)) continue;
    // The short form finds the disk on whichever port it is plugged into.
    EFI_STATUS status = AddOption(path.From(partition->offset).AppendFile(kBootFile), u"UEFI OS");
    if (!EFI_ERROR(status)) status = AppendTo(kKnownDisks, partition->bytes);
    Debug("board: add boot option: %r", status);
  }
}

}  // namespace vantrel::board
