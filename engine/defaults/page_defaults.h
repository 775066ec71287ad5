// The defaults that the forms give, and the bytes that no default may touch.
#pragma once

#include "engine/data/page.h"
#include "engine/values/variable_cache.h"

namespace vantrel::engine {

struct Engine;

// The varstore offset of a question that keeps no value.
inline constexpr size_t kNoVarStoreOffset = 0xFFFF;
// The user's and the administrator's password, at the start of the password record.
inline constexpr size_t kPasswordSlotsSize = 80;

// How many bytes at the start of the variable hold passwords.
constexpr size_t SecretSize(VariableIndex index) {
  if (index == kHddSecurityVariable) return SIZE_MAX;
  return index == kPasswordVariable ? kPasswordSlotsSize : 0;
}

// Every default, of whatever origin, reaches a cache through this: it leaves the passwords out.
EFI_STATUS WriteDefault(VariableCache& cache, VariableIndex index, size_t offset, Bytes value);

// Writes the defaults of the page's controls into both default sets.
EFI_STATUS ApplyPageDefaults(Engine& engine, const Page& page);

}  // namespace vantrel::engine
