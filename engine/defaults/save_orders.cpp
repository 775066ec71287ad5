#include "engine/defaults/save_orders.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/values/legacy_order.h"
#include "platform/byte_writer.h"
#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/protocol.h"

namespace vantrel::engine {
namespace {

// The legacy BIOS is told before an order changes under it.
EFI_STATUS WriteBootPriorities(const Variable& variable, Bytes value) {
  if (SameBytes(variable.Read().value_or(Buffer()), value)) return EFI_SUCCESS;
  SignalProtocolEvent(LEGACY_ORDER_CHANGED_GUID);
  return variable.Write(value);
}

EFI_STATUS WriteAttributes(BootLists& lists, OptionKind kind, const ListedOption& option) {
  const Text name = Format(kind == OptionKind::kBoot ? u"Boot%04X" : u"Driver%04X", option.number);
  const Variable variable{name.c_str(), EFI_GLOBAL_VARIABLE};
  if (auto value = variable.Read(); value && value->size() >= sizeof(option.attributes)) {
    CopyBytes(*value, BytesOf(option.attributes));
    RETURN_IF_ERROR(variable.WriteIfChanged(*value));
  }
  lists.SetAttributes(kind, option.number, option.attributes);
  return EFI_SUCCESS;
}

// Lays the groups of the working value out anew, in the form in which they are stored.
class LegacyOrderWriter {
 public:
  LegacyOrderWriter(BootLists& lists, Bytes value)
      : lists_(lists),
        value_(value),
        unplaced_(ParseLegacyGroups(value)),
        devices_(lists.BbsDeviceHandles().value_or({})) {}

  // Does nothing for an option without a group, or one that has had its turn.
  void PlaceOption(uint16_t number) {
    const auto option = lists_.LegacyDevices(number);
    if (!option) return;
    const auto group = std::ranges::find(unplaced_, option->group_offset, &LegacyGroup::offset);
    if (group == unplaced_.end()) return;

    for (const uint16_t device : option->bbs_indices) {
      if (std::ranges::count(group->entries, device) == 0) Disable(*group, device);
    }
    offsets_.emplace_back(number, stored_.size());
    Place(*group);
    unplaced_.erase(group);
  }

  // The groups of no option, and whatever follows the last sound group. Nobody can have edited those.
  void PlaceRest(Bytes earlier_stored) {
    for (LegacyGroup& group : unplaced_) {
      // Only the store still knows which devices the disabled entries stand for.
      const auto earlier = ParseLegacyGroup(earlier_stored, group.offset);
      if (earlier && earlier->bbs_type == group.bbs_type && earlier->size == group.size) group = *earlier;
      Place(group);
    }
    stored_.Append(value_.subspan(stored_.size()));
  }

  void MoveGroupOffsets() const {
    for (const auto& [number, offset] : offsets_) lists_.SetLegacyGroupOffset(number, offset);
  }

  Bytes stored() const { return stored_.bytes(); }
  Bytes disabled_paths() const { return disabled_paths_.bytes(); }

 private:
  void Disable(LegacyGroup& group, uint16_t device) {
    const auto place = std::ranges::find(group.entries, lists_.DisabledNumber(OptionKind::kBoot));
    if (place != group.entries.end()) *place = device | LEGACY_DEV_ORDER_ENTRY::kDisabledMark;
    if (device >= devices_.size() || !devices_[device]) return;
    if (const auto path = DevicePath::OfHandle(devices_[device])) disabled_paths_.Append(path->bytes());
  }

  void Place(const LegacyGroup& group) {
    ByteVector bytes = ToVector(group.In(value_));
    CopyBytes(MutableBytes(bytes).subspan(sizeof(LEGACY_DEV_ORDER_ENTRY)), ElementBytes(group.entries));
    stored_.Append(bytes);
  }

  BootLists& lists_;
  const Bytes value_;
  std::vector<LegacyGroup> unplaced_;
  const std::vector<EFI_HANDLE> devices_;
  std::vector<std::pair<uint16_t, size_t>> offsets_;
  ByteWriter stored_;
  ByteWriter disabled_paths_;
};

}  // namespace

EFI_STATUS SaveOptionOrder(Engine& engine, OptionKind kind) {
  BootLists* lists = engine.boot_lists;
  if (!lists || !lists->ListsComplete()) return EFI_SUCCESS;
  const bool boot = kind == OptionKind::kBoot;
  const VariableIndex index = boot ? kBootOrderVariable : kDriverOrderVariable;
  auto options = lists->Options(kind);
  const Order working = ParseOrder(engine.values.working().Get(index));
  // The value is also empty when the user has deleted the last option, and that must be saved.
  if (working.empty() && !options.empty()) return EFI_SUCCESS;

  FirstFailure failure;
  for (ListedOption& option : options) {
    if (option.hidden()) continue;
    option.attributes &= ~ListedOption::kActive;
    if (std::ranges::count(working, option.number) != 0) option.attributes |= ListedOption::kActive;
    failure.Add(WriteAttributes(*lists, kind, option));
  }

  const Order order = BuildStoredOrder(working, options, lists->DisabledNumber(kind));
  RETURN_IF_ERROR(boot ? WriteBootPriorities(kBootOrder, ElementBytes(order))
                       : kDriverOrder.WriteIfChanged(ElementBytes(order)));
  failure.Add(lists->CommitDeletedOptions(kind));
  if (!EFI_ERROR(failure.status())) engine.values.RefreshStoredValue(index);
  return failure.status();
}

EFI_STATUS SaveLegacyOrder(Engine& engine) {
  BootLists* lists = engine.boot_lists;
  const Bytes value = engine.values.working().Get(kLegacyOrderVariable);
  const auto boot_order = kBootOrder.Read();
  if (!lists || !lists->ListsComplete() || value.empty() || !boot_order) return EFI_SUCCESS;

  Variable variable = kLegacyDevOrder;
  LegacyOrderWriter writer(*lists, value);
  for (const uint16_t number : ParseOrder(*boot_order)) writer.PlaceOption(number);
  for (const ListedOption& option : lists->Options(OptionKind::kBoot)) writer.PlaceOption(option.number);
  writer.PlaceRest(variable.Read(&variable.attributes).value_or(Buffer()));

  RETURN_IF_ERROR(WriteBootPriorities(variable, writer.stored()));
  writer.MoveGroupOffsets();
  engine.values.RefreshStoredValue(kLegacyOrderVariable);
  return kDisabledDevs.WriteIfChanged(writer.disabled_paths());
}

}  // namespace vantrel::engine
