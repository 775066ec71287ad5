#pragma once

#include "platform/variable.h"

namespace vantrel {

// Any other value shows the logo at its own size too.
enum class QuietBootMode : uint8_t { kOff = 0, kLogo = 1, kScaledLogo = 2 };

// The two passwords, all zero when there is none, and what POST shows.
struct [[gnu::packed]] ORLOKESH_SETUP {
  char16_t UserPassword[20];
  char16_t AdminPassword[20];
  QuietBootMode QuietBoot;
};
static_assert(sizeof(ORLOKESH_SETUP) == 81);

inline constexpr Variable kPasswordRecord{u"ORLOKESHSetup", MakeGuid("C811FA38-42C8-4579-A9BB-60E94EDDFB34")};

// As the store holds it; kOff when the record is missing or short.
inline QuietBootMode ReadStoredQuietBoot() {
  return kPasswordRecord.ReadAs<ORLOKESH_SETUP>().value_or(ORLOKESH_SETUP{}).QuietBoot;
}

}  // namespace vantrel
