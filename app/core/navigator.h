#pragma once

#include <memory>
#include <vector>

#include "app/core/page.h"

namespace vantrel::app {

// Decides what is on the screen: one main page, and a stack of dialogs over it. Each comes back with the focus that it
// had when it was covered.
class Navigator {
 public:
  explicit Navigator(gui::CRuntime& runtime) : runtime_(runtime) {}

  // The topmost page, and the one below all dialogs. Null before the first page is shown.
  Page* current() const { return dialogs_.empty() ? main_ : dialogs_.back().get(); }
  Page* main_page() const { return main_; }
  SetupMode CurrentMode() const { return current() ? current()->mode() : SetupMode::kNone; }
  // Somebody waits in RunModal.
  bool IsModal() const { return modal_depth_ != 0; }

  // Replaces the main page. Dialogs stay over it.
  void ShowPage(Page& page);

  // Puts a new `Dialog(arguments...)` on top, and returns at once.
  template <typename Dialog, typename... Arguments>
  Dialog& Open(Arguments&&... arguments) {
    auto dialog = std::make_unique<Dialog>(std::forward<Arguments>(arguments)...);
    Dialog& opened = *dialog;
    Push(std::move(dialog));
    return opened;
  }
  // Returns when the dialog is closed.
  void RunModal(const Page& dialog);
  // Nothing for a page that is no open dialog. The object lasts until the pass of the main loop ends.
  void Close(const Page& dialog);
  bool IsOpen(const Page& dialog) const;

  void DestroyClosedDialogs() { closed_.clear(); }

 private:
  void Push(std::unique_ptr<Page> dialog);
  void Deactivate();
  void Activate();

  gui::CRuntime& runtime_;
  Page* main_ = nullptr;
  std::vector<std::unique_ptr<Page>> dialogs_;
  std::vector<std::unique_ptr<Page>> closed_;
  int modal_depth_ = 0;
};

}  // namespace vantrel::app
