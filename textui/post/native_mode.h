#pragma once

#include "textui/post/post_graphics.h"

namespace vantrel::textui {

// Sets the monitor's own resolution, else one of its shape, else 1024 x 768, and clears the screen. A monitor that
// describes itself keeps its mode unless the user has asked for the scaled logo.
void SetNativeGraphicsMode(PostGraphics& graphics);

}  // namespace vantrel::textui
