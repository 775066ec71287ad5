#pragma once

#include "textui/post/post_graphics.h"

namespace vantrel::textui {

// The bar on the logo screen. It shows only when it was configured before that screen came up.
class ProgressBar {
 public:
  explicit ProgressBar(PostGraphics& graphics) : graphics_(graphics) {}

  // The width is rounded down to a whole number of pixels a step.
  EFI_STATUS Configure(const Rect& area, size_t steps);
  bool configured() const { return configured_; }
  void MarkScreenReady() { screen_ready_ = true; }

  // Counts a step even while the logo screen is not shown.
  void AdvanceProgressBar(bool logo_shown);

 private:
  PostGraphics& graphics_;
  Rect area_;
  int step_ = 0;
  int64_t filled_ = 0;
  bool configured_ = false;
  bool screen_ready_ = false;
};

}  // namespace vantrel::textui
