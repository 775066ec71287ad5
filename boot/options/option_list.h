#pragma once

#include <optional>
#include <span>
#include <vector>

#include "boot/options/boot_option.h"
#include "engine/values/order.h"

namespace vantrel::boot {

// The boot options, or the driver options, in the order in which the variable store gave them. Adding, deleting and
// restoring move the records, so whoever needs an option for longer keeps its number.
class OptionList {
 public:
  explicit OptionList(OptionKind kind) : kind_(kind) {}

  OptionKind kind() const { return kind_; }
  bool empty() const { return options_.empty(); }
  size_t size() const { return options_.size(); }
  std::span<BootOption> all() { return options_; }
  std::span<const BootOption> all() const { return options_; }

  // Null when there is none.
  BootOption* Find(uint16_t number);
  const BootOption* Find(uint16_t number) const;

  // The highest number that no option has had since the load. It stands for "Disabled" in an order.
  uint16_t disabled_number() const { return disabled_number_; }
  uint16_t* disabled_number_address() { return &disabled_number_; }

  void Clear();
  // Its number must be free.
  void Add(BootOption option);
  // Adds the option in this global variable, unless that is unreadable or malformed, or its number is taken. Fails
  // only when the variable is there but could not be read, so that the option may still exist.
  EFI_STATUS Load(const Text& variable_name, uint16_t number);

  // Every option once: the active ones as `stored` has them, the other active ones, then the inactive ones. Only
  // `one_shot` stays out when `stored` lacks it: that is how a one-time boot is left out of the order on purpose.
  engine::Order NormalizedOrder(std::span<const uint16_t> stored, std::optional<uint16_t> one_shot = {}) const;

  // A deleted option leaves the list at once. Its variable stays until the deletion is committed.
  void Delete(uint16_t number);
  EFI_STATUS CommitDeleted();
  void RestoreDeleted();

 private:
  struct Deleted {
    size_t position;
    BootOption option;
  };

  OptionKind kind_;
  std::vector<BootOption> options_;
  std::vector<Deleted> deleted_;
  uint16_t disabled_number_ = 0xFFFF;
};

}  // namespace vantrel::boot
