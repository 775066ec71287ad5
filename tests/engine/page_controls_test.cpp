#include "engine/data/page_controls.h"

#include <gtest/gtest.h>

#include <functional>

namespace vantrel::engine {
namespace {

using Ptr = PageControls::Ptr;

Ptr Make(ControlType type, uint8_t refresh_interval = 0) {
  auto control = std::make_shared<Control>(Control{.type = type});
  control->set_refresh_interval(refresh_interval);
  return control;
}
Ptr Periodic() { return Make(ControlType::kAction, 1); }

// The figures, read from every control as the list's own would be.
void ExpectFiguresHold(const PageControls& controls) {
  size_t shown = 0;
  size_t periodic = controls.size();
  for (size_t i = 0; i < controls.size(); ++i) {
    shown += controls[i]->shown() ? 1 : 0;
    if (controls[i]->periodic_action()) periodic = i;
  }
  EXPECT_EQ(controls.shown(), shown);
  EXPECT_EQ(controls.last_periodic_action(), periodic);
}

TEST(PageControls, KeepsItsFiguresThroughEveryChange) {
  const struct {
    const char* change;
    std::function<void(PageControls&)> apply;
    size_t shown;
    size_t periodic;
  } cases[] = {
      {"nothing", [](PageControls&) {}, 2, 1},
      {"a label", [](PageControls& c) { c.push_back(Make(ControlType::kLabel)); }, 2, 1},
      {"a periodic action last", [](PageControls& c) { c.push_back(Periodic()); }, 3, 3},
      {"a plain action", [](PageControls& c) { c.push_back(Make(ControlType::kAction)); }, 3, 1},
      {"a row before the periodic action", [](PageControls& c) { c.insert(c.begin(), Make(ControlType::kText)); }, 3,
       2},
      {"a row after it", [](PageControls& c) { c.insert(c.end(), Make(ControlType::kText)); }, 3, 1},
      {"the periodic action replaced", [](PageControls& c) { c.Replace(1, Make(ControlType::kText)); }, 2, 3},
      {"a row replaced by a rule", [](PageControls& c) { c.Replace(0, Make(ControlType::kRule)); }, 1, 1},
      {"cut before the periodic action", [](PageControls& c) { c.resize(1, Make(ControlType::kNone)); }, 1, 1},
      {"filled with places", [](PageControls& c) { c.resize(5, Make(ControlType::kNone)); }, 2, 1},
      {"filled with periodic actions", [](PageControls& c) { c.resize(5, Periodic()); }, 4, 4},
      {"cleared", [](PageControls& c) { c.clear(); }, 0, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.change);
    PageControls controls;
    for (const Ptr& control : {Make(ControlType::kOneOf), Periodic(), Make(ControlType::kInconsistentIf)}) {
      controls.push_back(control);
    }
    test.apply(controls);
    EXPECT_EQ(controls.shown(), test.shown);
    EXPECT_EQ(controls.last_periodic_action(), test.periodic);
    ExpectFiguresHold(controls);
  }
}

TEST(PageControls, AListHeldByTheScreenStaysAsItWasWhenThePageChanges) {
  PageControls controls;
  controls.push_back(Make(ControlType::kOneOf));
  controls.push_back(Make(ControlType::kText));
  const Ptr first = controls[0];
  const std::function<void(PageControls&)> changes[] = {
      [](PageControls& c) { c.push_back(Periodic()); },
      [](PageControls& c) { c.insert(c.begin(), Make(ControlType::kText)); },
      [](PageControls& c) { c.Replace(0, Make(ControlType::kText)); },
      [](PageControls& c) { c.resize(1, nullptr); },
      [](PageControls& c) { c.clear(); },
  };
  for (const auto& change : changes) {
    PageControls page = controls;
    const auto held = page.Share();
    change(page);
    ASSERT_EQ(held->size(), 2U);
    EXPECT_EQ(held->front(), first);
    ExpectFiguresHold(page);
  }
  EXPECT_EQ(controls.size(), 2U) << "a copy is changed on its own";
}

}  // namespace
}  // namespace vantrel::engine
