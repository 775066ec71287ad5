// The order of the front page's buttons, which the user can rearrange.
#pragma once

#include <array>

#include "platform/variable.h"

namespace vantrel::app {

// The values are those of the stored order.
enum class FrontButton : uint16_t { kEnterSetup = 5, kLeave, kShell, kBootOrder, kBootOverride };

using FrontPageOrder = std::array<FrontButton, 5>;

inline constexpr FrontPageOrder kDefaultFrontPageOrder = {FrontButton::kEnterSetup, FrontButton::kLeave,
                                                          FrontButton::kShell, FrontButton::kBootOrder,
                                                          FrontButton::kBootOverride};

inline constexpr EFI_GUID FRONT_PAGE_LAYOUT_GUID = MakeGuid("4DB88A62-6721-47A0-9082-280B00323594");
inline constexpr Variable kFrontPageLayoutOrder{u"FPLayoutOrder", FRONT_PAGE_LAYOUT_GUID};

// Each button once, whatever is stored: from the first entry that names none, or one again, they follow as by default.
FrontPageOrder ReadFrontPageOrder();

}  // namespace vantrel::app
