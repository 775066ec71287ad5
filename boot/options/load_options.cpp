#include "boot/options/load_options.h"

#include <algorithm>

#include "boot/boot.h"
#include "boot/flow/boot_flow_variable.h"
#include "boot/names/disk_option_name.h"
#include "boot/options/boot_entries.h"
#include "boot/options/option_variables.h"
#include "engine/engine.h"
#include "platform/debug.h"
#include "platform/protocol.h"
#include "platform/protocols/post_services.h"
#include "platform/result.h"
#include "platform/uefi/unicode_collation.h"
#include "resources/string_ids.h"

namespace vantrel::boot {
namespace {

bool HasCollation() {
  using Collation = EFI_UNICODE_COLLATION_PROTOCOL;
  return LocateProtocol<Collation>() != nullptr || LocateProtocol<Collation>(Collation::kVersion1Guid) != nullptr;
}

// Nothing when the order is there but could not be read.
std::optional<engine::Order> ReadOrder(const Variable& variable) {
  const auto value = variable.Read();
  if (!value && value.status() != EFI_NOT_FOUND) return std::nullopt;
  return value ? engine::ParseOrder(*value) : engine::Order();
}

void WriteOrder(const Variable& variable, const engine::Order& order, bool complete) {
  if (!complete) return Debug("setup: keeping %s, since not every option could be read", variable.name);
  const EFI_STATUS status = variable.WriteIfChanged(ElementBytes(order));
  if (EFI_ERROR(status)) Debug("setup: writing %s: %r", variable.name, status);
}

// A disabled option stands in a working order as the disabled number.
engine::Order WithoutOption(Bytes working, uint16_t number, const OptionList& rest) {
  engine::Order order = engine::ParseOrder(working);
  if (std::erase(order, number) == 0) {
    if (const auto place = std::ranges::find(order, rest.disabled_number()); place != order.end()) order.erase(place);
  }
  order.resize(std::min(order.size(), rest.size()));
  return order;
}

}  // namespace

EFI_STATUS LoadOptions::LoadBootAndDriverOptions() {
  complete_ = false;
  disks_named_ = false;
  boot_list_.Clear();
  driver_list_.Clear();
  if (!HasCollation()) return EFI_NOT_FOUND;

  if (kBootFlow.ReadAs<engine::BootFlow>() == engine::BootFlow::kDelegatedBoot) {
    LoadFirstBootOption();
    return EFI_SUCCESS;
  }
  complete_ = LoadAllOptions();
  NormalizeBootOrder();
  NormalizeDriverOrder();
  return EFI_SUCCESS;
}

void LoadOptions::LoadFirstBootOption() {
  const auto value = boot_.engine.values.GetVariableValue(engine::kBootOrderVariable);
  const engine::Order order = value ? engine::ParseOrder(*value) : engine::Order();
  if (!order.empty())
    IgnoreStatus(boot_list_.Load(OptionVariableName(OptionKind::kBoot, order.front()), order.front()),
                 "an option that cannot be read is left out, and the load says so on the debug port");
}

bool LoadOptions::LoadAllOptions() {
  FirstFailure failure;
  for (const auto& [name, guid] : ListVariables()) {
    if (guid != EFI_GLOBAL_VARIABLE) continue;
    if (const auto number = ParseNumberedName(name, u"Boot")) failure.Add(boot_list_.Load(name, *number));
    if (const auto number = ParseNumberedName(name, u"Driver")) failure.Add(driver_list_.Load(name, *number));
  }
  if (EFI_ERROR(failure.status())) Debug("setup: reading the options: %r", failure.status());
  return !EFI_ERROR(failure.status());
}

void LoadOptions::NormalizeBootOrder() {
  // The legacy step drops options that the first step would add again, so only the outcome of both is stored.
  const auto stored = ReadOrder(engine::kBootOrder);
  complete_ = complete_ && stored;
  engine::Order order = boot_list_.NormalizedOrder(stored.value_or(engine::Order()), kBootNext.ReadAs<uint16_t>());
  IgnoreStatus(boot_.legacy.BuildLegacyDeviceGroups(order),
               "options without legacy groups are booted as they are ordered");
  WriteOrder(engine::kBootOrder, order, complete_);
  PublishCounts(OptionKind::kBoot);

  using namespace engine;
  for (const VariableIndex index : {kBootOrderVariable, kLegacyOrderVariable, kBootOptionCountVariable,
                                    kBootEntryCountVariable, kLegacyGroupCountVariable}) {
    boot_.engine.values.RefreshStoredValue(index);
  }
}

void LoadOptions::NormalizeDriverOrder() {
  const auto stored = ReadOrder(engine::kDriverOrder);
  complete_ = complete_ && stored;
  WriteOrder(engine::kDriverOrder, driver_list_.NormalizedOrder(stored.value_or(engine::Order())), complete_);
  PublishCounts(OptionKind::kDriver);
  boot_.engine.values.RefreshStoredValue(engine::kDriverOrderVariable);
  boot_.engine.values.RefreshStoredValue(engine::kDriverOptionCountVariable);
}

void LoadOptions::PublishCounts(OptionKind kind) {
  const auto count = static_cast<uint16_t>(list(kind).size());
  if (kind == OptionKind::kDriver) {
    IgnoreStatus(kDriverOptionCount.WriteIfChanged(BytesOf(count)),
                 "the counts are for the pages, which count the list themselves");
    return;
  }
  IgnoreStatus(kBootOptionCount.WriteIfChanged(BytesOf(count)),
               "the counts are for the pages, which count the list themselves");
  IgnoreStatus(kBootNowCount.WriteIfChanged(BytesOf(GetBootEntryCount(boot_))),
               "the counts are for the pages, which count the list themselves");
}

EFI_STATUS LoadOptions::CacheCounts(OptionKind kind) {
  engine::ValueCaches& values = boot_.engine.values;
  const auto count = static_cast<uint16_t>(list(kind).size());
  if (kind == OptionKind::kDriver)
    return values.WriteCachedBytes(engine::kDriverOptionCountVariable, 0, BytesOf(count));
  RETURN_IF_ERROR(values.WriteCachedBytes(engine::kBootOptionCountVariable, 0, BytesOf(count)));
  return values.WriteCachedBytes(engine::kBootEntryCountVariable, 0, BytesOf(GetBootEntryCount(boot_)));
}

Text LoadOptions::GetBootOptionName(const BootOption& option) const {
  return option.legacy() ? boot_.legacy.GetLegacyGroupFirstDeviceName(option).value_or(option.name) : option.name;
}

EFI_STATUS LoadOptions::DeleteOption(OptionList& list, uint16_t number) {
  engine::Dialogs* dialogs = boot_.engine.dialogs;
  if (!dialogs) return EFI_NOT_FOUND;
  const bool boot = list.kind() == OptionKind::kBoot;
  const BootOption* option = list.Find(number);
  if (!option) return EFI_NOT_FOUND;
  if (boot && option->legacy()) return EFI_UNSUPPORTED;

  engine::Engine& engine = boot_.engine;
  const engine::VariableIndex index = boot ? engine::kBootOrderVariable : engine::kDriverOrderVariable;
  const Bytes working = engine.values.working().Get(index);
  if (working.empty() || !complete_) return EFI_NOT_READY;

  list.Delete(number);
  const engine::Order order = WithoutOption(working, number, list);
  Buffer& entry = engine.values.working().Entry(index);
  IgnoreStatus(entry.Resize(CopyBytes(entry, ElementBytes(order))), "a buffer that shrinks does not fail");
  engine.state.settings_changed = true;
  RETURN_IF_ERROR(CacheCounts(list.kind()));

  const Text title = engine.strings.OwnString(strings::kOptionDeletedTitle);
  const Text message = engine.strings.OwnString(boot ? strings::kBootOptionDeleted : strings::kDriverOptionDeleted);
  return dialogs->ShowMessageBox(title, message, kBoxOk).status();
}

EFI_STATUS LoadOptions::CommitDeletedOptions(OptionKind kind) {
  PublishCounts(kind);
  return list(kind).CommitDeleted();
}

void LoadOptions::RestoreDeletedOptions() {
  if (!complete_) return;
  for (const OptionKind kind : {OptionKind::kBoot, OptionKind::kDriver}) {
    list(kind).RestoreDeleted();
    PublishCounts(kind);
  }
}

void LoadOptions::MarkAbsentBootDevices() {
  if (std::exchange(disks_named_, true)) return;
  for (BootOption& option : boot_list_.all()) {
    if (auto name = GetBootDeviceDisplayName(boot_.engine.strings, option.path, option.name)) option.name = *name;
  }
}

}  // namespace vantrel::boot
