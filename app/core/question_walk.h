#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/data/control.h"

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::app {

// The choices, numbers and texts of the board's own forms, in page order. Templates of generated rows are none, and
// neither is anything on the skipped forms.
std::vector<std::shared_ptr<engine::Control>> ListQuestions(engine::Engine& engine, std::span<const uint16_t> skipped);
// The passwords of the same forms.
std::vector<std::shared_ptr<engine::Control>> ListPasswords(engine::Engine& engine, std::span<const uint16_t> skipped);
// Those of them that are shown now, greyed ones too.
std::vector<std::shared_ptr<engine::Control>> ListSettings(engine::Engine& engine, std::span<const uint16_t> skipped);

}  // namespace vantrel::app
