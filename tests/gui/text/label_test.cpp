#include "gui/text/label.h"

#include <gtest/gtest.h>

#include "gui/runtime/runtime.h"
#include "tests/simulator/machine.h"

namespace vantrel::gui {
namespace {

class LabelTest : public testing::Test {
 protected:
  sim::Machine machine_;
  std::unique_ptr<CRuntime> runtime_ = *CRuntime::Create(*LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(), {});
};

TEST_F(LabelTest, FitsItsViewAsTheFlagsSay) {
  const TextView text = u"one \033[0;31;40mtwo three";
  const int width = MeasureText(runtime_->fonts().Get(18), u"one two three");
  const struct {
    bool both, auto_width, auto_height, shadow;
    Size size;
  } cases[] = {
      {false, false, false, false, {50, 10}},       {true, false, false, false, {width, 22 + 4}},
      {true, false, false, true, {width + 8, 34}},  {false, true, false, false, {width, 10}},
      {false, true, true, false, {50, 3 * 22 + 4}},
  };
  for (const auto& [both, auto_width, auto_height, shadow, size] : cases) {
    auto& label = runtime_->content().Add<CLabel>();
    CView& view = label.view();
    view.SetSize({50, 10});
    view.SetAutoSize(both);
    view.SetAutoWidth(auto_width);
    view.SetAutoHeight(auto_height);
    view.SetShadow(shadow);
    label.SetText(text);
    EXPECT_EQ(view.GetSize(), size) << view.GetWidth() << " x " << view.GetHeight();
  }
}

TEST_F(LabelTest, OwnsItsTextAndRepaintsOnlyForANewOne) {
  auto& label = runtime_->content().Add<CLabel>();
  label.view().SetAutoSize(true);
  const auto blts_after = [&](const char* text) {
    label.SetText(Widen(text));
    machine_.display().ResetCounts();
    runtime_->renderer().Render(runtime_->root());
    return machine_.display().counts().blts;
  };
  EXPECT_GT(blts_after("10"), 0);
  EXPECT_EQ(blts_after("10"), 0);
  EXPECT_EQ(blts_after("11"), 1);
}

TEST_F(LabelTest, TheToolTipKeepsABorderAroundItsText) {
  CToolTip& tip = runtime_->tool_tip();
  tip.SetToolTipText(u"short");
  EXPECT_EQ(tip.view().GetSize(), (Size{306, 3 + 20 + 3}));
  tip.view().SetWidth(200);
  EXPECT_EQ(tip.label().view().GetFrame(), (Rect{3, 3, 194, 20}));
}

}  // namespace
}  // namespace vantrel::gui
