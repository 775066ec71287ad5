#pragma once

#include "platform/graphics/geometry.h"
#include "platform/text.h"
#include "platform/uefi/text_output.h"
#include "textui/controls/action_object.h"

namespace vantrel::textui {

// The selected button or item.
inline constexpr uint8_t kHighlightAttribute = TextAttribute(EFI_WHITE, EFI_BLACK);

// Something that draws itself into the screen buffer, and may act on keys. Its bounds count cells.
class TextControl {
 public:
  explicit TextControl(TextUi& ui) : ui_(ui) {}
  TextControl(const TextControl&) = delete;
  TextControl& operator=(const TextControl&) = delete;
  virtual ~TextControl() = default;

  virtual void Draw() = 0;
  // Runs after the flush, which hides the cursor, when the control is the topmost popup.
  virtual void PlaceCursor() {}
  // Controls report results through their callbacks.
  virtual void HandleAction(const Action& action) {}

  const Rect& bounds() const { return bounds_; }
  void SetPosition(Point cell) { bounds_ = Rect::At(cell, {bounds_.width, bounds_.height}); }
  void SetDimensions(Size size) { bounds_ = Rect::At({bounds_.x, bounds_.y}, size); }

  // The low and the high nibble of a text attribute. A zero leaves that one as it is.
  void SetAttributes(uint8_t foreground, uint8_t background) {
    if (foreground != 0) foreground_ = foreground;
    if (background != 0) background_ = background;
  }
  uint8_t attribute() const { return foreground_ | background_; }
  uint8_t background() const { return background_; }

 protected:
  TextUi& ui() const { return ui_; }

 private:
  TextUi& ui_;
  Rect bounds_;
  uint8_t foreground_ = 0;
  uint8_t background_ = 0;
};

}  // namespace vantrel::textui
