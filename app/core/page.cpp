#include "app/core/page.h"

#include <algorithm>

#include "app/core/session.h"
#include "app/hot_keys.h"
#include "engine/engine.h"
#include "gui/text/text_layout.h"
#include "gui/theme.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr auto kRoot =
    MakeStyle(At(0, 0, kLayoutScreen.width, kLayoutScreen.height), prop::kNavigation(PageNavigation::kWrap));

void RegisterFocusables(CView& view) {
  if (!view.IsVisible()) return;
  if (CControl* control = ControlOf(&view)) control->RegisterFocusable();
  for (CView& child : view.Children()) RegisterFocusables(child);
}

}  // namespace

void SetText(CControl& control, Text text) {
  if (const auto* shown = std::get_if<Text>(&control.GetValue()); shown && *shown == text) return;
  control.SetValueKind(ValueKind::kText);
  control.BindValue(std::move(text));
}

void SetOneLineText(CButtonControl& button, Text text) {
  const CLabel& label = button.label();
  const int room = button.view().GetBounds().Right() - label.view().GetAbsoluteX() - theme::kGrid;
  SetText(button, gui::FitWithEllipsis(label.GetFont(), text, room));
}

Page::Page(Session& session) : Page(session, session.runtime().content().Add<CPageContainer>()) {}

Page::Page(Session& session, CPageContainer& root) : session_(session), root_(root) {
  root_.ApplyProperties(kRoot);
  root_.view().SetSize(session.runtime().screen_size());
  root_.view().SetVisible(false);
  root_.on_key = [this](const KeyEvent& key) { return OnRootKey(key); };
  session_.pages_.push_back(this);
}

Page::~Page() {
  std::erase(session_.pages_, this);
  root_.view().RemoveFromParent();
}

bool Page::IsCurrent() const { return session_.navigator().current() == this; }

void Page::SetCaption(CControl& control, EFI_STRING_ID id) {
  std::erase_if(captions_, [&](const Caption& caption) { return !caption.view || caption.view == &control.view(); });
  captions_.push_back({&control.view(), id});
  SetText(control, session_.String(id));
}

void Page::SetLiveCaption(CControl& control, EFI_STRING_ID id, const Text& text) {
  engine::HiiStrings& strings = session_.engine().strings;
  if (text.empty() || !EFI_ERROR(strings.SetHiiStringPrintf(strings.own_handle(), id, u"%s", text))) {
    return SetCaption(control, id);
  }
  // Where the firmware refuses the string, the reading is still shown, and a change of language leaves it.
  std::erase_if(captions_, [&](const Caption& caption) { return caption.view == &control.view(); });
  SetText(control, text);
}

void Page::UpdateCaptions() {
  for (const auto& [view, id] : captions_) {
    if (view) SetText(*ControlOf(view.get()), session_.String(id));
  }
}

CView* Page::FindCaption(EFI_STRING_ID id) const {
  const auto caption = std::ranges::find(captions_, id, &Caption::id);
  return caption == captions_.end() ? nullptr : caption->view.get();
}

void Page::UpdateFocusOrder() {
  if (IsCurrent()) RegisterFocusables(root_.view());
}

void Page::Focus(CView* view) {
  focus_ = view;
  if (!IsCurrent()) return;
  UpdateFocusOrder();
  session_.runtime().focus().SetFocus(view);
}

CView* Page::FocusedView() const {
  CView* focused = IsCurrent() ? session_.runtime().focus().GetFocused() : nullptr;
  return focused ? focused : focus_.get();
}

void Page::OnBack() { session_.navigator().Close(*this); }

// Enter that no control took is left alone.
bool Page::OnRootKey(const KeyEvent& key) {
  if (!IsCurrent() || key.action == KeyAction::kSelect) return false;
  if (key.action == KeyAction::kEscape) {
    OnBack();
  } else if (!OnKey(key.code())) {
    DispatchGuiHotKey(session_, key.code());
  }
  return true;
}

}  // namespace vantrel::app
