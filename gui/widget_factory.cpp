#include "gui/widget_factory.h"

#include "gui/containers/animated_page_container.h"
#include "gui/containers/drawer_container.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/page_container.h"
#include "gui/containers/panel_container.h"
#include "gui/containers/tree_node_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/controls/action_item_control.h"
#include "gui/controls/button_control.h"
#include "gui/controls/drop_list_control.h"
#include "gui/controls/edit_control.h"
#include "gui/controls/option_item_control.h"
#include "gui/controls/popup_select_control.h"
#include "gui/controls/separator_control.h"
#include "gui/controls/slider_control.h"
#include "gui/controls/switch_control.h"
#include "gui/controls/text_control.h"
#include "gui/runtime/runtime.h"

namespace vantrel::gui {
namespace {

template <typename Control>
CView& Create(CView& parent) {
  return parent.Add<Control>().view();
}

CView& CreatePlainView(CView& parent) {
  CView& view = parent.AddChild();
  view.SetSize(parent.runtime().screen_size());
  return view;
}

struct WidgetClass {
  StyleCode style;
  CView& (*create)(CView& parent);
};

constexpr WidgetClass kClasses[] = {
    {StyleCode::kSwitch, Create<CSwitchControl>},
    {StyleCode::kDropList, Create<CDropListControl>},
    {StyleCode::kEdit, Create<CEditControl>},
    {StyleCode::kPopupSelect, Create<CPopupSelectControl>},
    {StyleCode::kSlider, Create<CSliderControl>},
    {StyleCode::kOptionItem, Create<CFocusableOptionItemControl>},
    {StyleCode::kActionItem, Create<CActionItemControl>},
    {StyleCode::kText, Create<CTextControl>},
    {StyleCode::kButton, Create<CButtonControl>},
    {StyleCode::kPlainView, CreatePlainView},
    {StyleCode::kSeparator, Create<CSeparatorControl>},
    {StyleCode::kPage, Create<CPageContainer>},
    {StyleCode::kVerticalList, Create<CVerticalListContainer>},
    {StyleCode::kHorizontalList, Create<CHorizontalListContainer>},
    {StyleCode::kPanel, Create<CPanelContainer>},
    {StyleCode::kDrawer, Create<CDrawerContainer>},
    {StyleCode::kTreeNode, Create<CTreeNodeContainer>},
    {StyleCode::kAnimatedPage, Create<CAnimatedPageContainer>},
};

}  // namespace

CView* CreateWidgetForStyle(StyleCode style, CView& parent) {
  const auto* entry = std::ranges::find(kClasses, style, &WidgetClass::style);
  return entry == std::end(kClasses) ? nullptr : &entry->create(parent);
}

}  // namespace vantrel::gui
