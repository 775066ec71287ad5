#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/protocols/post_services.h"
#include "textui/controls/memo_control.h"
#include "textui/controls/popup_frame.h"

namespace vantrel::textui {

// What Esc reports, whichever buttons there are.
inline constexpr uint8_t kCancelButton = 1;

// The low nibble of a box's type.
constexpr MESSAGE_BOX_TYPE BoxKindOf(uint8_t type) { return static_cast<MESSAGE_BOX_TYPE>(type & 0xF); }

// What a message popup shows. The popup copies it.
struct MessagePopup {
  TextView title;
  TextView message;
  // A MESSAGE_BOX_TYPE, and the message's alignment in the high nibble.
  uint8_t type = kBoxNoButtons;
  // On the bottom border of a box without buttons.
  TextView status;
  uint8_t color_kind = 0;
  // The driver's own strings, for kBoxCustomButtons.
  std::span<const EFI_STRING_ID> button_ids;
};

// A message above a row of buttons, a progress bar or nothing. While a boot runs, making one clears the screen.
class PopupControl : public PopupFrame {
 public:
  PopupControl(TextUi& ui, const MessagePopup& content);

  void Draw() override;
  void HandleAction(const Action& action) override;

  // The box takes the size that the new message needs.
  void SetMessage(TextView message);
  void SetPercent(size_t percent);

  std::function<void(uint8_t button)> on_button;

 private:
  void LoadButtons(std::span<const EFI_STRING_ID> custom_ids);
  int WidthOfButtons() const;
  void DrawButtons(int row);
  void DrawProgress(int row);

  MESSAGE_BOX_TYPE kind_;
  MemoControl memo_;
  Text status_;
  std::vector<Text> buttons_;
  uint8_t selected_ = 0;
  int percent_ = 0;
};

// Shows the popup until a button is chosen, and returns that button's index.
uint8_t RunMessagePopup(TextUi& ui, const MessagePopup& content);

}  // namespace vantrel::textui
