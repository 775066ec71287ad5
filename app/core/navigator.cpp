#include "app/core/navigator.h"

#include <algorithm>

#include "gui/runtime/runtime.h"
#include "platform/result.h"
#include "platform/scoped.h"

namespace vantrel::app {

void Navigator::ShowPage(Page& page) {
  const bool covered = !dialogs_.empty();
  if (!covered) Deactivate();
  if (main_ && main_ != &page) main_->root().view().SetVisible(false);
  main_ = &page;
  page.root().view().SendToBack();
  page.root().view().SetVisible(true);
  if (!covered) Activate();
}

void Navigator::Push(std::unique_ptr<Page> dialog) {
  Deactivate();
  dialog->root().view().BringToFront();
  dialog->root().view().SetVisible(true);
  dialogs_.push_back(std::move(dialog));
  Activate();
}

bool Navigator::IsOpen(const Page& dialog) const {
  return std::ranges::count(dialogs_, &dialog, &std::unique_ptr<Page>::get) != 0;
}

void Navigator::RunModal(const Page& dialog) {
  const ScopedValue depth(modal_depth_, modal_depth_ + 1);
  gui::CMousePointer& mouse_pointer = runtime_.mouse_pointer();
  const bool was_shown = mouse_pointer.IsShown();
  mouse_pointer.Hide();
  // Each close ends every modal loop that runs, so one whose dialog is still open starts again.
  while (IsOpen(dialog)) runtime_.events().RunModalLoop();
  if (was_shown && !mouse_pointer.IsShown())
    IgnoreStatus(mouse_pointer.ToggleMousePointer(), "a pointer that cannot be shown again leaves setup to the keys");
}

void Navigator::Close(const Page& dialog) {
  if (!IsOpen(dialog)) return;
  const bool was_current = current() == &dialog;
  if (was_current) Deactivate();
  // Losing the focus may have closed it already.
  const auto place = std::ranges::find(dialogs_, &dialog, &std::unique_ptr<Page>::get);
  if (place == dialogs_.end()) return;
  dialog.root().view().SetVisible(false);
  closed_.push_back(std::move(*place));
  dialogs_.erase(place);
  runtime_.events().ExitModalLoop();
  if (was_current) Activate();
}

void Navigator::Deactivate() {
  Page* page = current();
  if (!page) return;
  if (gui::CView* focused = runtime_.focus().GetFocused()) page->focus_ = focused;
  runtime_.tool_tip().view().SetVisible(false);
  runtime_.pointer().CancelPointerPresses();
  runtime_.pointer().ResetHover();
  runtime_.events().ClearFocusTargets();
}

void Navigator::Activate() {
  Page* page = current();
  runtime_.focus().SetDefaultKeyView(page ? &page->root().view() : nullptr);
  if (!page) return;
  {
    const auto batch = runtime_.BatchLayout();
    page->UpdateCaptions();
    page->Refresh();
  }
  // A refresh runs drivers' code, which may have shown something else.
  if (page != current()) return;
  page->UpdateFocusOrder();
  if (page->focus_ != runtime_.focus().GetFocused()) runtime_.focus().SetFocus(page->focus_.get());
  runtime_.focus().EnsureFocus();
}

}  // namespace vantrel::app
