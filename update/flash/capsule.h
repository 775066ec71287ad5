#pragma once

#include <optional>

#include "platform/bytes.h"

namespace vantrel::update {

// The firmware update among the capsules that the early phase handed over, from its FW_UPDATE_HEADER on.
std::optional<Bytes> FindFwUpdateCapsule();

}  // namespace vantrel::update
