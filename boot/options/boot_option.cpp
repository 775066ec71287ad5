#include "boot/options/boot_option.h"

#include "platform/byte_reader.h"
#include "platform/format.h"

namespace vantrel::boot {

std::optional<uint16_t> BootOption::BbsDeviceType() const {
  constexpr uint8_t kTypeMask = 0x7F;
  ByteReader in(path.bytes());
  const auto header = in.Read<EFI_DEVICE_PATH_PROTOCOL>();
  if (static_cast<DeviceNodeKind>((header.Type & kTypeMask) << 8 | header.SubType) != DeviceNodeKind::kBbs) return {};
  return ByteReader(path.Nodes().front().data()).U16();
}

Result<BootOption> ParseLoadOption(uint16_t number, Bytes variable) {
  ByteReader in(variable);
  BootOption option;
  option.number = number;
  option.attributes = in.U32();
  const uint16_t list_size = in.U16();
  option.name = in.TerminatedText();
  const Bytes path_list = in.Take(list_size);
  auto path = DevicePath::Parse(path_list);
  if (!in.Ok() || !path) return EFI_VOLUME_CORRUPTED;

  option.path = std::move(*path);
  option.further_paths = ToVector(ByteReader(path_list, option.path.size()).Rest());
  option.load_options = ToVector(in.Rest());
  return option;
}

Text OptionVariableName(OptionKind kind, uint16_t number) {
  return Format(kind == OptionKind::kBoot ? u"Boot%04X" : u"Driver%04X", number);
}

std::optional<uint16_t> ParseNumberedName(TextView name, TextView prefix) {
  constexpr size_t kDigits = 4;
  if (name.size() != prefix.size() + kDigits || !EqualsIgnoringCase(name.substr(0, prefix.size()), prefix)) return {};
  return ParseUnsigned(name.substr(prefix.size()), 16);
}

}  // namespace vantrel::boot
