#include "gui/widget_factory.h"

#include "gui/containers/animated_page_container.h"
#include "gui/containers/drawer_container.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/page_container.h"
#include "gui/containers/panel_container.h"
#include "gui/containers/tree_node_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/controls/button_control.h"
#include "gui/controls/separator_control.h"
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
