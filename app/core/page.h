#pragma once

#include <functional>
#include <vector>

#include "gui/containers/page_container.h"
#include "gui/controls/button_control.h"
#include "gui/controls/text_control.h"
#include "platform/uefi/hii.h"

namespace vantrel::app {

class Session;

using Action = std::function<void()>;

// The two faces of the setup pages.
enum class SetupMode : uint8_t { kNone, kEasy, kAdvanced };

// A style that only places a control.
constexpr auto At(int x, int y, int width, int height) {
  return gui::MakeStyle(gui::prop::kX(x), gui::prop::kY(y), gui::prop::kWidth(width), gui::prop::kHeight(height));
}
constexpr auto At(const Rect& place) { return At(place.x, place.y, place.width, place.height); }

// Makes a control in a container, with these styles in turn.
template <typename Control, typename... Styles>
Control& Add(gui::CControl& container, const Styles&... styles) {
  auto& control = container.GetInnerView()->Add<Control>();
  control.ApplyProperties(gui::MakeStyle(styles...));
  return control;
}

// For a text or a button. Setting the text that it has costs nothing.
void SetText(gui::CControl& control, Text text);
// For a name that may run to hundreds of characters, as a boot option's may: one line, which ends in an ellipsis
// where the button's right edge cuts it.
void SetOneLineText(gui::CButtonControl& button, Text text);

// A tree of controls that fills the screen. It is hidden until the navigator shows it.
class Page {
 public:
  explicit Page(Session& session);
  virtual ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  Session& session() const { return session_; }
  gui::CPageContainer& root() const { return root_; }
  // It is the page that gets the input.
  bool IsCurrent() const;

  // Gives the control one of the driver's strings, and keeps it in the user's language.
  void SetCaption(gui::CControl& control, EFI_STRING_ID id);
  void UpdateCaptions();
  // Writes a live text into one of the driver's strings and shows that string. The id is written again each time, so
  // no reading uses up another. Without a text, the string keeps what it held; where it cannot be written, the text
  // is shown as it is.
  void SetLiveCaption(gui::CControl& control, EFI_STRING_ID id, const Text& text);
  // The control that was given this string; null when there is none.
  gui::CView* FindCaption(EFI_STRING_ID id) const;

  // Takes controls that were added or uncovered into the focus order.
  void UpdateFocusOrder();
  // At once on the current page; on another, when it is shown.
  void Focus(gui::CView* view);
  // What has the focus, or will get it back when the dialogs above the page have closed.
  gui::CView* FocusedView() const;

  // Hot keys act by it.
  virtual SetupMode mode() const { return SetupMode::kNone; }
  // Brings what it shows up to date. Called whenever it becomes the current page.
  virtual void Refresh() {}
  // Once a second, while it is the current page.
  virtual void OnTick() {}
  // Esc that no control took. A dialog closes.
  virtual void OnBack();
  // Any other key that no control took. True when it was used, and is no hot key then.
  virtual bool OnKey(const KEY_CODE_DATA& key) { return false; }
  // Before setup's values are saved: the place to write edits that the page keeps to itself.
  virtual EFI_STATUS OnSave() { return EFI_SUCCESS; }
  // After a discard, or after defaults were loaded.
  virtual void OnValuesReplaced() {}

 protected:
  // For a page whose root is a page container of another class, made in the runtime's content.
  Page(Session& session, gui::CPageContainer& root);

 private:
  friend class Navigator;

  struct Caption {
    gui::CViewRef view;
    EFI_STRING_ID id;
  };

  bool OnRootKey(const gui::KeyEvent& key);

  Session& session_;
  gui::CPageContainer& root_;
  std::vector<Caption> captions_;
  gui::CViewRef focus_;
};

}  // namespace vantrel::app
