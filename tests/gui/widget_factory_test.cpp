/*
 * Checks that the factory makes the right class for each style code, by building a second object
 * directly from the expected type and comparing the two. A table pairs each code with a function
 * that makes this object, and one loop runs through it. After that come the code for a view
 * without a control and codes that must make nothing.
 */
#include "gui/widget_factory.h"

#include "gui/charts/fan_curve_container.h"
#include "gui/charts/fan_curve_graph_control.h"
#include "gui/containers/animated_page_container.h"
#include "gui/containers/drawer_container.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/panel_container.h"
#include "gui/containers/reorder_list_container.h"
#include "gui/containers/scroll_reorder_list_container.h"
#include "gui/containers/setup_page_container.h"
#include "gui/containers/tree_node_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/controls/action_item_control.h"
#include "gui/controls/animated_image_control.h"
#include "gui/controls/clock_control.h"
#include "gui/controls/date_time_control.h"
#include "gui/controls/drop_list_control.h"
#include "gui/controls/edit_control.h"
#include "gui/controls/image_button_control.h"
#include "gui/controls/image_control.h"
#include "gui/controls/option_item_control.h"
#include "gui/controls/popup_select_control.h"
#include "gui/controls/progress_control.h"
#include "gui/controls/separator_control.h"
#include "gui/controls/slider_control.h"
#include "gui/controls/state_image_button_control.h"
#include "gui/controls/switch_control.h"
#include "gui/controls/text_control.h"
#include "tests/support/gui_test.h"

namespace vantrel::gui {
namespace {

using WidgetFactory = GuiTest;

// Without type information, two objects are of one class when they share their table of virtual functions.
const void* ClassOf(const CControl& control) { return *reinterpret_cast<const void* const*>(&control); }

// A plain function pointer is enough to make the expected object, as the lambdas stored in it
// capture nothing.
struct Class {
  StyleCode style;
  CControl& (*make)(CView& parent);
};

// Turns a type into a table entry: the lambda fixes Control when it is compiled, so entries for
// different classes have one type and fit in one array.
template <typename Control>
Class Makes(StyleCode style) {
  return {style, [](CView& parent) -> CControl& { return parent.Add<Control>(); }};
}

TEST_F(WidgetFactory, MakesTheClassOfEachCodeAndNothingForOthers) {
  using enum StyleCode;
  // A new style code needs an entry here, since the loop tests only the codes that are listed.
  const Class classes[] = {
      Makes<CTextControl>(kText),
      Makes<CButtonControl>(kButton),
      Makes<CSwitchControl>(kSwitch),
      Makes<CDropListControl>(kDropList),
      Makes<CImageButtonControl>(kImageButton),
      Makes<CEditControl>(kEdit),
      Makes<CPopupSelectControl>(kPopupSelect),
      Makes<CSliderControl>(kSlider),
      Makes<CDateControl>(kDate),
      Makes<CTimeControl>(kTime),
      Makes<CProgressControl>(kProgress),
      Makes<CFocusableOptionItemControl>(kOptionItem),
      Makes<CClockControl>(kClock),
      Makes<CFanCurveGraphControl>(kFanCurveGraph),
      Makes<CImageTextButtonControl>(kImageTextButton),
      Makes<CSeparatorControl>(kSeparator),
      Makes<CImageControl>(kImage),
      Makes<CAnimatedImageControl>(kAnimatedImage),
      Makes<CStateImageButtonControl>(kStateImageButton),
      Makes<CActionItemControl>(kActionItem),
      Makes<CPageContainer>(kPage),
      Makes<CVerticalListContainer>(kVerticalList),
      Makes<CHorizontalListContainer>(kHorizontalList),
      Makes<CPanelContainer>(kPanel),
      Makes<CDrawerContainer>(kDrawer),
      Makes<CReorderListContainer>(kReorderList),
      Makes<CScrollReorderListContainer>(kScrollReorderList),
      Makes<CTreeNodeContainer>(kTreeNode),
      Makes<CFanCurveContainer>(kFanCurve),
      Makes<CAnimatedPageContainer>(kAnimatedPage),
      Makes<CVantrelSetupPageContainer>(kSetupPage),
  };
  for (const auto& [style, make] : classes) {
    SCOPED_TRACE(static_cast<int>(style));
    // The new view is added to content and stays there, as does the one made for comparison, so
    // the children pile up over the loop.
    CView* view = CreateWidgetForStyle(style, content());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetParent(), &content());
    const CControl* control = ControlOf(view);
    // Ends the test before ClassOf reads the table pointer through a null control.
    ASSERT_NE(control, nullptr);
    // A class and one derived from it have different tables, so a relative of the expected class
    // doesn't pass either: were kDate to make a CTimeControl, the two pointers would differ.
    EXPECT_EQ(ClassOf(*control), ClassOf(make(content())));
  }

  // The one code that yields a view with no control behind it. The view also starts at the size of
  // the whole screen.
  CView* plain = CreateWidgetForStyle(kPlainView, content());
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(ControlOf(plain), nullptr);
  EXPECT_EQ(plain->GetSize(), runtime().screen_size());

  // Walks the list of children and uses none of them, hence the attribute that keeps the compiler
  // quiet.
  const auto count_children = [&] {
    int count = 0;
    for ([[maybe_unused]] const CView& child : content().Children()) ++count;
    return count;
  };
  // Taken after all the valid codes have added their views, so any difference later comes from the
  // unknown ones.
  const auto children = count_children();
  for (const auto unknown : {kNone, StyleCode{1014}, StyleCode{2012}, StyleCode{9999}}) {
    EXPECT_EQ(CreateWidgetForStyle(unknown, content()), nullptr);
  }
  // A null result doesn't show whether a view was added and then given up; the unchanged count
  // does.
  EXPECT_EQ(count_children(), children);
}

}  // namespace
}  // namespace vantrel::gui
