#include "boot/options/option_list.h"

#include <algorithm>

#include "boot/names/disks.h"
#include "platform/debug.h"

namespace vantrel::boot {

BootOption* OptionList::Find(uint16_t number) {
  const auto found = std::ranges::find(options_, number, &BootOption::number);
  return found == options_.end() ? nullptr : &*found;
}

const BootOption* OptionList::Find(uint16_t number) const { return const_cast<OptionList*>(this)->Find(number); }

void OptionList::Clear() { *this = OptionList(kind_); }

EFI_STATUS OptionList::Load(const Text& variable_name, uint16_t number) {
  const auto bytes = Variable{variable_name.c_str(), EFI_GLOBAL_VARIABLE}.Read();
  if (!bytes) return bytes.status() == EFI_NOT_FOUND ? EFI_SUCCESS : bytes.status();
  auto option = ParseLoadOption(number, *bytes);
  if (!option) {
    Debug("setup: skipping %s: %r", variable_name, option.status());
    return EFI_SUCCESS;
  }

  option->variable_name = variable_name;
  if (const auto size = kind_ == OptionKind::kBoot ? GetDiskSizeText(option->path) : std::nullopt) {
    option->name = WithoutTrailingBlanks(option->name) + *size;
  }
  if (BootOption* namesake = Find(number)) {
    // Of two spellings, the operating system sees only the usual one.
    if (variable_name == OptionVariableName(kind_, number)) *namesake = std::move(*option);
    return EFI_SUCCESS;
  }
  Add(std::move(*option));
  return EFI_SUCCESS;
}

void OptionList::Add(BootOption option) {
  options_.push_back(std::move(option));
  while (disabled_number_ > 0 && Find(disabled_number_)) --disabled_number_;
}

engine::Order OptionList::NormalizedOrder(std::span<const uint16_t> stored, std::optional<uint16_t> one_shot) const {
  engine::Order order;
  const auto place = [&order](uint16_t number) {
    if (std::ranges::count(order, number) == 0) order.push_back(number);
  };
  for (const uint16_t number : stored) {
    if (const BootOption* option = Find(number); option && option->active()) place(number);
  }
  const bool left_out = one_shot && std::ranges::count(stored, *one_shot) == 0;
  const auto added = [&](const BootOption& option) { return !left_out || option.number != *one_shot; };
  for (const BootOption& option : options_) {
    if (option.active() && added(option)) place(option.number);
  }
  for (const BootOption& option : options_) {
    if (added(option)) place(option.number);
  }
  return order;
}

void OptionList::Delete(uint16_t number) {
  const auto found = std::ranges::find(options_, number, &BootOption::number);
  if (found == options_.end()) return;
  deleted_.push_back({static_cast<size_t>(found - options_.begin()), std::move(*found)});
  options_.erase(found);
}

EFI_STATUS OptionList::CommitDeleted() {
  FirstFailure failure;
  // One that the store refuses to delete waits for the next save.
  std::erase_if(deleted_, [&failure](const Deleted& deleted) {
    const EFI_STATUS status = Variable{deleted.option.variable_name.c_str(), EFI_GLOBAL_VARIABLE}.Delete();
    failure.Add(status);
    return !EFI_ERROR(status);
  });
  return failure.status();
}

void OptionList::RestoreDeleted() {
  for (; !deleted_.empty(); deleted_.pop_back()) {
    const auto position = static_cast<ptrdiff_t>(std::min(deleted_.back().position, options_.size()));
    options_.insert(options_.begin() + position, std::move(deleted_.back().option));
  }
}

}  // namespace vantrel::boot
