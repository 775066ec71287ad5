// The buttons above and below the advanced page. A feature plugs in with one line of a table in the source file.
#pragma once

#include "app/core/page.h"

namespace vantrel::app {

// The bar with the logo, the clock and the tools, and the one with the version line.
inline constexpr int kTopBarHeight = 80;
inline constexpr int kBottomBarHeight = 48;

void AddTopBar(Page& page);
void AddBottomBar(Page& page);

}  // namespace vantrel::app
