#pragma once

#include "platform/bytes.h"
#include "platform/uefi/base.h"

namespace vantrel {

// Bytes meant for a store, from byte `base` of it on.
struct StoreBytes {
  const char16_t* name;
  EFI_GUID guid;
  size_t base;
  Bytes bytes;
};

// Whether the bytes hold, at the place of every one-of, checkbox and numeric question of the package list, a value
// that one of the questions there offers: one of its options, or a number within its range. Several questions may lie
// over one place, each shown in other circumstances, and any of them will do.
bool HoldsOfferedValues(Bytes package_list, const StoreBytes& store);
// The same for one forms package, with its header, as setup keeps it.
bool FormsPackageHoldsOfferedValues(Bytes forms_package, const StoreBytes& store);

}  // namespace vantrel
