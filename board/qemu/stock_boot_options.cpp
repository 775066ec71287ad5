#include "board/qemu/stock_boot_options.h"

#include <set>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/device_path.h"
#include "platform/result.h"
#include "platform/variable.h"

namespace vantrel::board {
namespace {

constexpr size_t kNumberDigits = 4;
constexpr size_t kLoadOptionDescriptionOffset = 6;
constexpr size_t kKeyOptionNumberOffset = 8;

struct NumberedVariable {
  Variable variable() const { return {name.c_str(), EFI_GLOBAL_VARIABLE}; }

  Text name;
  uint16_t number;
  Buffer value;
};

// The global variables named like "Boot####".
std::vector<NumberedVariable> ReadNumbered(const std::vector<VariableName>& names, TextView prefix) {
  std::vector<NumberedVariable> found;
  for (const auto& [name, guid] : names) {
    if (guid != EFI_GLOBAL_VARIABLE || name.size() != prefix.size() + kNumberDigits || !name.starts_with(prefix))
      continue;
    const auto number = ParseUnsigned(TextView(name).substr(prefix.size()), 16);
    if (!number) continue;
    auto value = Variable{name.c_str(), guid}.Read();
    if (value) found.push_back({name, static_cast<uint16_t>(*number), std::move(*value)});
  }
  return found;
}

// The stock volumes are known by a GUID; the board's is known by its place in memory.
bool LeadsIntoStockVolume(Bytes load_option) {
  ByteReader in(load_option, kLoadOptionDescriptionOffset);
  in.TerminatedText();
  const auto path = DevicePath::Parse(in.Rest());
  return path && path->Contains(DeviceNodeKind::kFirmwareVolume);
}

void RemoveFromBootOrder(const std::set<uint16_t>& numbers) {
  constexpr Variable kBootOrder{u"BootOrder", EFI_GLOBAL_VARIABLE};
  const auto order = kBootOrder.Read();
  if (!order) return;
  ByteWriter kept;
  for (ByteReader in(*order); in.Remaining() >= sizeof(uint16_t);) {
    if (const uint16_t number = in.U16(); !numbers.contains(number)) kept.U16(number);
  }
  IgnoreStatus(kBootOrder.WriteIfChanged(kept.bytes()),
               "an order that cannot be stored is tidied again at the next start");
}

}  // namespace

void DropStockBootOptions() {
  const auto names = ListVariables();
  std::set<uint16_t> dropped;
  for (const auto& option : ReadNumbered(names, u"Boot")) {
    if (LeadsIntoStockVolume(option.value) && !EFI_ERROR(option.variable().Delete())) dropped.insert(option.number);
  }
  for (const auto& key : ReadNumbered(names, u"Key")) {
    ByteReader in(key.value, kKeyOptionNumberOffset);
    if (dropped.contains(in.U16()) && in.Ok())
      IgnoreStatus(key.variable().Delete(), "a key that cannot be deleted is tidied again at the next start");
  }
  RemoveFromBootOrder(dropped);
}

}  // namespace vantrel::board
