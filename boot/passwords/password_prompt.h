#pragma once

#include <cstdint>

#include "engine/state.h"

namespace vantrel::textui {
struct TextUi;
}

namespace vantrel::boot {

// Asks for either setup password and grants its level; kNone when `tries` ran out. Each wrong entry uses one up.
engine::AccessLevel PasswordPrompt(textui::TextUi& ui, uint64_t& tries);

}  // namespace vantrel::boot
