/*
 * Fills a horizontal list with one button for each tab and shows which page is open. SetTabs
 * builds tabs_, buttons_ and marks_ in parallel, so one index stands for the same tab in all
 * three, and Mark relies on that. Activating a button just reports its page through on_chosen_;
 * the highlight changes when Mark is called.
 */
#include "app/advanced/tab_strip.h"

#include "gui/runtime/runtime.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr int kPadding = 2 * theme::kGrid;
constexpr int kMarkHeight = 3;

constexpr auto kTab = MakeStyle(
    At(0, 0, kLayoutScreen.width, theme::kRowHeight), prop::kFill(false), prop::kOutline(false),
    prop::kFont(kSemiboldFont), prop::kFontSize(theme::kBodySize), prop::kText.normal(theme::kMuted),
    prop::kText.hover(theme::kText), prop::kText.focus(theme::kAccent), prop::kText.hover_focus(theme::kBrightAccent),
    prop::kBackground.normal(theme::kPanel), prop::kBackground.hover(theme::kRaised),
    prop::kBackground.focus(theme::kFocused), prop::kBackground.hover_focus(theme::kHoveredFocused));

}  // namespace

TabStrip::TabStrip(CControl& container, Style place, std::function<void(engine::PageIndex)> on_chosen)
    : list_(Add<CHorizontalListContainer>(container, prop::kActivateItemOnFocus(true))),
      on_chosen_(std::move(on_chosen)) {
  list_.ApplyProperties(place);
}

void TabStrip::SetTabs(std::vector<Tab> tabs) {
  if (tabs == tabs_) return;
  tabs_ = std::move(tabs);
  // The marks are children of the buttons, so they leave the tree with them. Both vectors are
  // emptied so that Mark can't reach a view of the old row.
  for (CButtonControl* button : std::exchange(buttons_, {})) button->view().RemoveFromParent();
  marks_.clear();
  const CRuntime& runtime = list_.view().runtime();
  for (const Tab& tab : tabs_) {
    auto& button = Add<CButtonControl>(list_, kTab);
    CView& view = button.view();
    SetText(button, tab.title);
    // The label's width is measured, so the scaled padding is added on both sides to give the
    // button's width.
    view.SetWidth(button.label().GetTextWidth() + 2 * runtime.ScaleX(kPadding));
    button.on_activate = [this, page = tab.page] { on_chosen_(page); };
    buttons_.push_back(&button);

    CView& mark = view.AddChild();
    const int height = runtime.ScaleY(kMarkHeight);
    mark.SetFrame({0, view.GetHeight() - height, view.GetWidth(), height});
    mark.SetBackgroundColour(theme::kAccent);
    marks_.push_back(&mark);
  }
}

CView* TabStrip::Mark(engine::PageIndex page) {
  CView* marked = nullptr;
  for (size_t i = 0; i < tabs_.size(); ++i) {
    const bool is_open = tabs_[i].page == page;
    if (is_open) marked = &buttons_[i]->view();
    marks_[i]->SetVisible(is_open);
    buttons_[i]->appearance().text.normal = is_open ? theme::kText : theme::kMuted;
    buttons_[i]->UpdateStateColours();
  }
  if (!marked) return nullptr;
  list_.view().SetFocusLink(marked);
  // Reveal works from the tab's bounds, so pending layouts are carried out first.
  list_.view().runtime().layouts().Flush();
  list_.scroll_area().Reveal(marked->GetBounds(), 0, CScrollArea::Motion::kAtOnce);
  return marked;
}

}  // namespace vantrel::app
