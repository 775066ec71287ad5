#pragma once

#include <functional>

#include "gui/view/layout.h"

namespace vantrel::gui {

// A layout that works out how much height its children need.
class CMeasuringLayout : public CLayout {
 public:
  // In the screen's pixels.
  struct Distances {
    int start_x = 0;
    int start_y = 0;  // Also kept free below the children.
    int column_gap = 0;
    int row_gap = 0;
  };

  // Runs while the view is being arranged, so that a list which is filled in one batch knows the heights of its rows.
  std::function<void()> on_content_height_changed;

  // They take effect when the view is next arranged.
  void SetDistances(const Distances& distances) { distances_ = distances; }
  int GetContentHeight() const { return content_height_; }

 protected:
  const Distances& distances() const { return distances_; }
  // From the top of the highest child to the bottom of the lowest.
  void SetChildrenSpan(int span) {
    const int height = span == 0 ? 0 : span + 2 * distances_.start_y;
    if (height == content_height_) return;
    content_height_ = height;
    if (on_content_height_changed) on_content_height_changed();
  }

 private:
  Distances distances_;
  int content_height_ = 0;
};

}  // namespace vantrel::gui
