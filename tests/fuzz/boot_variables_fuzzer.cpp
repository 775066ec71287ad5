// The variables that an operating system can write and the boot manager reads. Each input is tried as all of them.

#include <array>

#include "boot/legacy/group_matching.h"
#include "boot/menu/hot_keys.h"
#include "boot/names/device_path_text.h"
#include "boot/secure_boot/signature_lists.h"

namespace vantrel::boot {
namespace {

// The number 1 is arbitrary. The results are dropped, since the aim is only to run the code on
// each option that the parser accepts.
void FuzzLoadOption(Bytes input) {
  const auto option = ParseLoadOption(1, input);
  if (!option) return;
  option->BbsDeviceType();
  DevicePathToDisplayText(option->path);
}

// Matches the input, as stored groups, with options 0, 1 and 2 of the types 2, 2 and 6. Two
// options share a type, so type alone cannot tell their groups apart.
void FuzzLegacyOrder(Bytes input) {
  OptionList options(OptionKind::kBoot);
  engine::Order order;
  for (const uint16_t type : {2, 2, 6}) {
    order.push_back(order.size());
    options.Add({.number = order.back(), .path = DevicePath().Append(DeviceNodeKind::kBbs, BytesOf(type))});
  }
  std::array<BBS_TABLE, 8> devices{};
  for (const MatchedGroup& match : MatchLegacyGroups(options, order, input, {devices, {}}, {}).value_or({})) {
    for (const uint16_t entry : match.group.entries) {
      // An entry that comes out of matching must point into the table of eight devices, so indexes
      // 0 to 7 pass.
      if (BbsIndexOf(entry) >= devices.size()) __builtin_trap();
    }
  }
}

void FuzzSignatureLists(Bytes input) {
  static_cast<void>(CountSignatureListEntries(input));
  // The second half doubles as another argument: 5 bytes of input give a tail of 3.
  ClassifyKey(input, input.subspan(input.size() / 2), {});
}

}  // namespace
}  // namespace vantrel::boot

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel::boot;
  ParseHotKey({data, size});
  FuzzLoadOption({data, size});
  FuzzLegacyOrder({data, size});
  FuzzSignatureLists({data, size});
  return 0;
}
