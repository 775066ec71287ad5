// The markup that an option's text may start with. Other drivers write it, so no length in it is trusted.
#pragma once

#include <optional>

#include "gui/values/control_value.h"
#include "platform/graphics/color.h"

namespace vantrel::gui {

// The colours are transparent where the markup names none.
struct OptionText {
  Text text;
  Color colour = kTransparent;
  Color background = kTransparent;
};

// "[:C 03 FF00FF00 FF000000 Yes" has a length, a colour, a background and the text. Any other text stands as it is.
OptionText ParseOptionText(TextView source);

// The third of exactly three options may be a status, "[:R04R      ]Fail", which is no choice.
bool HasStatusEntry(const OptionList& options);
// What a field shows in place of its value, unless the status is switched off.
std::optional<OptionText> GetActiveStatus(const OptionList& options);

}  // namespace vantrel::gui
