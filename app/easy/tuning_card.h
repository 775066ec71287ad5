#pragma once

#include <array>
#include <optional>

#include "app/board/performance_mode.h"
#include "app/easy/card.h"
#include "gui/controls/animated_image_control.h"

namespace vantrel::app {

// The choice of a performance mode. It reaches the settings only with Commit.
class TuningCard {
 public:
  static constexpr Rect kPlace{728, 88, 280, 232};

  explicit TuningCard(Page& page);

  void Refresh();
  void Commit();
  // The settings were replaced: their mode holds.
  void Forget();
  void SetVisible(bool visible);

 private:
  PerformanceMode ShownMode() const { return chosen_.value_or(settings_.GetPerformanceMode()); }
  void Choose(PerformanceMode mode);
  void UpdateTuningDisplay();

  Page& page_;
  PerformanceSettings settings_;
  std::optional<PerformanceMode> chosen_;
  Card card_;
  // The mode's mark changes at once; the bars grow or shrink to the new mode.
  gui::CAnimatedImageControl& mark_;
  gui::CAnimatedImageControl& bars_;
  // Previous, the mode's name, next.
  std::array<gui::CButtonControl*, 3> buttons_{};
};

}  // namespace vantrel::app
