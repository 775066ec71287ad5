// The board's readings as the pages show them. One beyond its limit is in the warning colour.
#pragma once

#include "app/board/board_values.h"
#include "platform/text.h"

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::app {

inline constexpr TextView kNotAvailable = u"N/A";

Text GetOverviewText(BoardValue value, int64_t reading);
inline Text GetOverviewText(BoardValue value) { return GetOverviewText(value, GetBoardValue(value)); }

// The low limit is that of the settings being edited.
Text GetFanText(engine::Engine& engine, size_t fan, int64_t rpm);

Text GetBoardModelText();
// A long one is broken into two lines.
Text GetProcessorName();
Text GetMemorySummary();
Text GetDimmText(size_t slot);

// The label and the value, each in its colour.
Text LabelledText(TextView label, TextView value);

}  // namespace vantrel::app
