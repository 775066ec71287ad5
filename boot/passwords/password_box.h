#pragma once

#include <array>

#include "platform/bytes.h"
#include "platform/graphics/geometry.h"
#include "platform/text.h"
#include "platform/uefi/hii.h"

namespace vantrel::textui {
struct TextUi;
}

namespace vantrel::boot {

// What is typed into a password box. It never moves, and is wiped when it is dropped.
class PasswordText {
 public:
  static constexpr size_t kCapacity = 32;

  PasswordText() = default;
  PasswordText(const PasswordText&) = delete;
  PasswordText& operator=(const PasswordText&) = delete;
  ~PasswordText() { Clear(); }

  void Clear() { Wipe(MutableBytesOf(units_)); }
  char16_t* data() { return units_.data(); }
  TextView view() const {
    const TextView all(units_.data(), kCapacity);
    return all.substr(0, all.find(u'\0'));
  }

 private:
  std::array<char16_t, kCapacity + 1> units_{};
};

// The text-mode box of the password prompts, or the delegate's. It only polls, because POST shows it at TPL_CALLBACK.
class PasswordBox {
 public:
  // The rows inside the box, counted from the field.
  enum class Line { kAbove = -1, kField = 0, kBelow = 1 };

  explicit PasswordBox(textui::TextUi& ui) : ui_(ui) {}

  // The columns that one of the driver's strings takes, but at least `minimum`.
  int WidthOf(EFI_STRING_ID text, int minimum = 0);

  // With room for `width` columns of text. The title 0xFFFF is none.
  void DrawPasswordBox(EFI_STRING_ID title, int width);
  void ShowMessage(int width, EFI_STRING_ID message, Line line = Line::kField);
  // In the field, until Enter is pressed.
  void ShowMessageAndWait(int width, EFI_STRING_ID message);
  // In the field, with a request for a key below it. The key only closes the message; it is not typed anywhere.
  void ShowMessageUntilAnyKey(int width, EFI_STRING_ID message);
  // EFI_SUCCESS for Enter; EFI_ABORTED, with the text emptied, for Esc. A delegate may also give EFI_TIMEOUT.
  EFI_STATUS ReadPasswordText(PasswordText& text, size_t max_length);

 private:
  void ShowPasswordBoxMessage(int width, EFI_STRING_ID message, Point cell, bool wait);
  void PrepareScreen();
  void ShowLine(Point cell, int width, TextView text, uint8_t attribute);
  void ShowMask(size_t length, size_t max_length);

  textui::TextUi& ui_;
  Point field_;
};

// Throws away what was typed ahead.
void ResetConsoleInput();

// Reads keys for ever. The keyboard stays alive, so that Ctrl+Alt+Del still restarts the machine.
[[noreturn]] void HaltAtKeyboard();

}  // namespace vantrel::boot
