/*
 * Turns the style code of a control into a live control under a given parent. A constant table
 * pairs each code with a function that builds one class, and the lookup walks that table and calls
 * the function it finds. Nearly every row uses one template that adds the control to the parent
 * and hands back its view; the plain view has a function of its own. Nothing is kept between
 * calls, so what is created is reached through the parent or the returned pointer.
 */
#include "gui/widget_factory.h"

#include "gui/charts/fan_curve_container.h"
#include "gui/charts/fan_curve_graph_control.h"
#include "gui/containers/animated_page_container.h"
#include "gui/containers/drawer_container.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/page_container.h"
#include "gui/containers/panel_container.h"
#include "gui/containers/reorder_list_container.h"
#include "gui/containers/scroll_reorder_list_container.h"
#include "gui/containers/setup_page_container.h"
#include "gui/containers/tree_node_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/controls/action_item_control.h"
#include "gui/controls/animated_image_control.h"
#include "gui/controls/button_control.h"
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
#include "gui/runtime/runtime.h"

namespace vantrel::gui {
namespace {

// Each instance has the same signature whatever the control's type, which lets the table hold them
// all as plain function pointers.
template <typename Control>
CView& Create(CView& parent) {
  return parent.Add<Control>().view();
}

// Adds a bare child without a controller, so unlike the other rows there is no control behind the
// view it returns.
CView& CreatePlainView(CView& parent) {
  CView& view = parent.AddChild();
  view.SetSize(parent.runtime().screen_size());
  return view;
}

// One row of the table: a code and the function that builds its class.
struct WidgetClass {
  StyleCode style;
  CView& (*create)(CView& parent);
};

// The order of rows does not matter, but a code must stand here once, as the first match wins. A
// new StyleCode needs a row here too; without one its controls come out as null, as kNone does.
constexpr WidgetClass kClasses[] = {
    {StyleCode::kActionItem, Create<CActionItemControl>},
    {StyleCode::kAnimatedImage, Create<CAnimatedImageControl>},
    {StyleCode::kAnimatedPage, Create<CAnimatedPageContainer>},
    {StyleCode::kButton, Create<CButtonControl>},
    {StyleCode::kClock, Create<CClockControl>},
    {StyleCode::kDate, Create<CDateControl>},
    {StyleCode::kDrawer, Create<CDrawerContainer>},
    {StyleCode::kDropList, Create<CDropListControl>},
    {StyleCode::kEdit, Create<CEditControl>},
    {StyleCode::kFanCurve, Create<CFanCurveContainer>},
    {StyleCode::kFanCurveGraph, Create<CFanCurveGraphControl>},
    {StyleCode::kHorizontalList, Create<CHorizontalListContainer>},
    {StyleCode::kImage, Create<CImageControl>},
    {StyleCode::kImageButton, Create<CImageButtonControl>},
    {StyleCode::kImageTextButton, Create<CImageTextButtonControl>},
    {StyleCode::kOptionItem, Create<CFocusableOptionItemControl>},
    {StyleCode::kPage, Create<CPageContainer>},
    {StyleCode::kSetupPage, Create<CVantrelSetupPageContainer>},
    {StyleCode::kPanel, Create<CPanelContainer>},
    {StyleCode::kPlainView, CreatePlainView},
    {StyleCode::kPopupSelect, Create<CPopupSelectControl>},
    {StyleCode::kProgress, Create<CProgressControl>},
    {StyleCode::kReorderList, Create<CReorderListContainer>},
    {StyleCode::kScrollReorderList, Create<CScrollReorderListContainer>},
    {StyleCode::kSeparator, Create<CSeparatorControl>},
    {StyleCode::kSlider, Create<CSliderControl>},
    {StyleCode::kStateImageButton, Create<CStateImageButtonControl>},
    {StyleCode::kSwitch, Create<CSwitchControl>},
    {StyleCode::kText, Create<CTextControl>},
    {StyleCode::kTime, Create<CTimeControl>},
    {StyleCode::kTreeNode, Create<CTreeNodeContainer>},
    {StyleCode::kVerticalList, Create<CVerticalListContainer>},
};

}  // namespace

// For example, 1011 is kTime and gives a CTimeControl, while 1014, which has no row, runs to the
// end of the table and gives null with the parent untouched.
CView* CreateWidgetForStyle(StyleCode style, CView& parent) {
  const auto* entry = std::ranges::find(kClasses, style, &WidgetClass::style);
  return entry == std::end(kClasses) ? nullptr : &entry->create(parent);
}

}  // namespace vantrel::gui
