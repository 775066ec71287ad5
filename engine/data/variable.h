#pragma once

#include "platform/text.h"
#include "platform/uefi/hii.h"

namespace vantrel::engine {

// A row of the variable list.
using VariableIndex = uint32_t;

// The rows with fixed roles.
inline constexpr VariableIndex kSetupVariable = 0;
inline constexpr VariableIndex kLanguageVariable = 1;
inline constexpr VariableIndex kTimeoutVariable = 2;
inline constexpr VariableIndex kUserDefaultsVariable = 3;
inline constexpr VariableIndex kDriverRowsVariable = 4;
inline constexpr VariableIndex kPasswordVariable = 5;
inline constexpr VariableIndex kHddSecurityVariable = 6;
inline constexpr VariableIndex kBootOrderVariable = 7;
inline constexpr VariableIndex kLegacyOrderVariable = 8;
inline constexpr VariableIndex kDeleteBootOptionVariable = 9;
inline constexpr VariableIndex kAddBootOptionVariable = 10;
inline constexpr VariableIndex kBootOptionCountVariable = 11;
inline constexpr VariableIndex kBootEntryCountVariable = 12;
inline constexpr VariableIndex kLegacyGroupCountVariable = 13;
inline constexpr VariableIndex kBootNowVariable = 15;
inline constexpr VariableIndex kDynamicPageCountVariable = 18;
inline constexpr VariableIndex kDriverOptionCountVariable = 22;
inline constexpr VariableIndex kDriverOrderVariable = 23;
inline constexpr VariableIndex kAddDriverOptionVariable = 24;
inline constexpr VariableIndex kDeleteDriverOptionVariable = 25;
// From this row to the first free one, rows are held for more of the engine's own variables, kept in NVRAM.
inline constexpr VariableIndex kFirstReservedVariable = 47;
// A row below this one may be treated in a way of its own, just for its index.
inline constexpr VariableIndex kFirstFreeVariable = 55;

// The varstore of the variable that tells the board that a reset is pending.
inline constexpr uint32_t kResetPendingVarStoreId = 0xF017;

// A store of question values.
struct SetupVariable {
  enum Flag : uint32_t {
    kNeverWritten = 0x02,
    kCacheOnly = 0x04,
    kEfiVarStore = 0x1000,
    kNameValue = 0x2000,
  };

  bool Has(Flag flag) const { return (flags & flag) != 0; }

  EFI_GUID guid{};
  Text name;
  uint32_t attributes = 0;
  uint32_t var_store_id = 0;
  uint32_t flags = 0;
  // The package list that declared it.
  EFI_HII_HANDLE handle = nullptr;
  uint16_t size = 0;
};

}  // namespace vantrel::engine
