#pragma once

#include "gui/controls/control.h"
#include "gui/runtime/page_transitions.h"
#include "gui/runtime/timer.h"

namespace vantrel::gui {

// A page, or a region of one, whose children stand where their styles put them. It moves the focus among them, slides
// in and fades out, and can give its owner a periodic tick.
class CPageContainer : public CControl {
 public:
  // A key that neither the focus order nor the focused control used, Enter and Esc among them. True when the owner
  // used it.
  std::function<bool(const KeyEvent& key)> on_key;
  // A period of prop::kTickPeriod is over.
  std::function<void()> on_tick;

  explicit CPageContainer(CView& view);

  // Makes the next transition a fade, which leaves the page hidden.
  void SetFadeOut(bool fade_out) { fade_out_ = fade_out; }
  // Fades out, or else slides in from the right to where the page stood before its first transition.
  void StartScrollAnimation();

  CView* GetInnerView() override { return &view(); }

  // Navigation keys follow the focus order; the others go to the owner.
  bool OnKey(const KeyEvent& key) override;
  void OnTimer(int id) override { Notify(on_tick); }
  void OnCommand(Command command) override;

 protected:
  enum class Direction : uint8_t { kBackward, kForward };

  bool HasOwner() const override { return on_key || on_tick || CControl::HasOwner(); }
  void OnApplyProperties(const CScaledStyle& style) override;

  // Focuses the nearest child on that side of the one that had the focus last. False when none can take it.
  bool StepFocus(Direction direction, bool wrap);

 private:
  bool MoveFocusByKey(KeyAction action);
  bool FocusLast();
  void OnArrow(Command command);

  void StepTransition(double share);
  void EndTransition();

  PageNavigation navigation_ = PageNavigation::kLeaveAtEnds;
  CTimer timer_;
  CAnimation transition_;
  CPageTransitions::Hold refresh_hold_;
  std::optional<Point> home_;
  bool fade_out_ = false;
};

}  // namespace vantrel::gui
