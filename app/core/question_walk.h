#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/data/control.h"

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::app {

// The board's own form sets and the one form added at run time that counts, or the forms of every form set, those of
// an add-in card's driver too.
enum class FormSets : uint8_t { kBoard, kAll };

// The choices, numbers and texts of those forms, in page order. Templates of generated rows are none, and neither is
// anything on the skipped forms.
std::vector<std::shared_ptr<engine::Control>> ListQuestions(engine::Engine& engine, std::span<const uint16_t> skipped,
                                                            FormSets form_sets = FormSets::kBoard);
// The passwords of the board's own forms.
std::vector<std::shared_ptr<engine::Control>> ListPasswords(engine::Engine& engine, std::span<const uint16_t> skipped);
// Those of them that are shown now, greyed ones too.
std::vector<std::shared_ptr<engine::Control>> ListSettings(engine::Engine& engine, std::span<const uint16_t> skipped,
                                                           FormSets form_sets = FormSets::kBoard);

}  // namespace vantrel::app
