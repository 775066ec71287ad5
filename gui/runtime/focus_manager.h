#pragma once

#include <functional>
#include <span>
#include <vector>

#include "gui/view/view.h"

namespace vantrel::gui {

enum class FocusCandidate : uint8_t {
  // The nearest enabled view on that side of the focused one. They do not wrap around.
  kPrevious = 1,
  kNext = 2,
  // Enabled or not.
  kFirst = 3,
  kLast = 4,
  kLastEnabled = 5,
  kFirstEnabled = 6,
  kFocused = 7,
};

// Keeps the order of the views that can take the keyboard focus, and hands keys to the one that has it.
// A view that is removed from the tree leaves the order, and loses the focus without being told.
class CFocusManager {
 public:
  // Appends the view. For one that is listed, it only changes whether it is enabled.
  void AddFocusable(CView& view, bool enabled = true);
  // Lists the views, enabled, right behind `after`. Nothing happens unless `after` is listed.
  void InsertFocusable(const CView& after, std::span<CView* const> views);
  // These two do nothing unless all the views are listed. One that is taken out gets no OnFocusLost.
  void RemoveFocusable(std::span<CView* const> views);
  // The views share out the places that they hold now, in the order given.
  void ReorderFocusable(std::span<CView* const> views);
  // Appends the view and those below it, as far as they are listed.
  static void CollectListed(CView& view, std::vector<CView*>& listed);
  void ClearFocusable(bool tell_focused = true);

  // Does nothing unless the view is listed and enabled. One that has the focus loses it and gains it again.
  void SetFocus(CView* view);
  // Runs `then` when the focus has moved on, if a view that is losing it in a move to another asks; at once
  // otherwise. What a view shows for the focus can then stay where the next view would show the same.
  void AfterMove(std::function<void()> then);
  // Runs what waits for the moves under way. A pass of the loop calls it before it draws: a view that loses the focus
  // may open a dialog, whose loop draws while the move waits for it.
  void RunAfterMove();
  void KillFocus(const CView& view);
  void FocusFirst() { SetFocus(GetFocusCandidate(FocusCandidate::kFirstEnabled)); }
  // FocusFirst, unless an enabled view has the focus.
  void EnsureFocus();

  CView* GetFocused() const { return focused_.get(); }
  CView* GetFocusCandidate(FocusCandidate kind) const;

  // A control that gains the focus puts its view here. While Command::kFocusGained travels up, each container takes
  // it as its focus link and leaves its own view in its place.
  CView* GetLastFocusedView() const { return last_focused_view_.get(); }
  void SetLastFocusedView(CView* view) { last_focused_view_ = view; }

  // Gets the keys while nothing has the focus.
  void SetDefaultKeyView(CView* view) { default_key_view_ = view; }

  // Offers the key to the focused view, and then to its ancestors until one takes it.
  void OnKey(const KeyEvent& key);

 private:
  friend class CRuntime;

  static bool IsListed(const CView* view);
  static bool IsEnabled(const CView* view);
  void Unlist(std::span<CView* const> views);
  void DropFocus();
  void MoveFocus(CView& view);
  void ForgetRemovedViews();

  std::vector<CView*> order_;
  CViewRef focused_;
  CViewRef last_focused_view_;
  CViewRef default_key_view_;
  // How deep the moves under way are nested, and what waits for the outermost to end.
  int moves_ = 0;
  std::vector<std::function<void()>> after_move_;
};

}  // namespace vantrel::gui
