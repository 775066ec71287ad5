#pragma once

#include "engine/state.h"
#include "platform/variable.h"

namespace vantrel::boot {

// Holds an engine::BootFlow.
inline constexpr Variable kBootFlow{u"BootFlow", MakeGuid("EF152FB4-7B2F-427D-BDB4-7E0A05826E64"), kVolatile};

inline engine::BootFlow ReadBootFlow() {
  return kBootFlow.ReadAs<engine::BootFlow>().value_or(engine::BootFlow::kNormal);
}

}  // namespace vantrel::boot
