#include "boot/passwords/password_box.h"

#include <algorithm>

#include "platform/key_input.h"
#include "platform/result.h"
#include "platform/text_mode.h"
#include "resources/string_ids.h"
#include "textui/text_ui.h"

namespace vantrel::boot {
namespace {

constexpr uint8_t kBoxAttribute = TextAttribute(EFI_WHITE, EFI_BLUE);
constexpr uint8_t kFieldAttribute = TextAttribute(EFI_BLUE, EFI_LIGHTGRAY);
constexpr Size kFallbackScreen = {80, 24};
// The frame and a blank, on each side.
constexpr int kMargin = 2;
// The frame, and the lines above and below the field.
constexpr int kExtraRows = 4;
constexpr size_t kPollMicroseconds = 1000;

KEY_CODE_DATA WaitForKey() {
  while (true) {
    if (const auto key = ReadKey()) return *key;
    IgnoreStatus(BootServices().Stall(kPollMicroseconds), "a wait that is cut short only polls sooner");
  }
}

constexpr bool IsPrintable(char16_t character) { return character >= u' ' && character <= u'~'; }

void ShowCursor(bool visible) {
  if (auto* console = SystemTable().ConOut)
    IgnoreStatus(console->EnableCursor(console, visible), "a console that refuses its cursor still takes the text");
}

}  // namespace

int PasswordBox::WidthOf(EFI_STRING_ID text, int minimum) {
  return std::max(ui_.layout.Columns(ui_.engine.strings.OwnString(text)), minimum);
}

void PasswordBox::DrawPasswordBox(EFI_STRING_ID title, int width) {
  if (auto* delegate = ui_.delegate.PrepareUiDelegate()) {
    size_t column = 0;
    size_t row = 0;
    IgnoreStatus(delegate->DrawPasswordBox(title, width, &column, &row),
                 "the delegate's box has no answer that the prompt could use");
    field_ = {static_cast<int>(column), static_cast<int>(row)};
    return;
  }

  PrepareScreen();
  const Text caption = title == engine::kInvalidStringId ? Text() : ui_.engine.strings.OwnString(title);
  const Size screen = ui_.screen.size();
  const int widest = std::max(screen.width - 2, 1);
  const int wanted = std::max(width + 2 * kMargin, ui_.layout.Columns(caption) + 3 * kMargin);
  const int lines = (wanted + widest - 1) / widest;
  const int box_width = std::min(wanted, widest);
  const Rect box = {(widest - box_width) / 2, (screen.height - 1 - kExtraRows) / 2, box_width, lines + kExtraRows};

  ui_.painter.DrawBox(box, kBoxAttribute, {.shadow = false});
  ui_.painter.DrawTextBlock({box.x + kMargin, box.y, box.width - kMargin - 1, lines}, caption, textui::kKeepAttribute);
  field_ = {box.x + kMargin, box.y + lines + 1};
  ui_.screen.MarkAllDirty();
  ui_.screen.FlushScreenBuffer();
}

void PasswordBox::PrepareScreen() {
  ui_.graphics.SetConsoleMode(EfiConsoleControlScreenText);
  if (auto* console = SystemTable().ConOut) {
    if (const auto size = CurrentTextSize(*console); !size) {
      ui_.screen.Resize(kFallbackScreen);
    } else if (*size != ui_.screen.size()) {
      IgnoreStatus(ui_.post_screen.SetTextModeToScreenSize(), "a console that keeps its mode is drawn on as it is");
    }
  }
  ui_.graphics.ClearGraphicsScreen();
  ui_.screen.ClearConsole();
}

void PasswordBox::ShowMessage(int width, EFI_STRING_ID message, Line line) {
  ShowPasswordBoxMessage(width, message, {field_.x, field_.y + static_cast<int>(line)}, false);
}

void PasswordBox::ShowMessageAndWait(int width, EFI_STRING_ID message) {
  ShowPasswordBoxMessage(width, message, field_, true);
}

void PasswordBox::ShowMessageUntilAnyKey(int width, EFI_STRING_ID message) {
  if (ui_.delegate.PrepareUiDelegate()) return ShowPasswordBoxMessage(width, message, field_, true);
  const Point below = {field_.x, field_.y + 1};
  const int request_width = WidthOf(strings::kPressAnyKey);
  ShowLine(field_, width, ui_.engine.strings.OwnString(message), kBoxAttribute);
  ShowLine(below, request_width, ui_.engine.strings.OwnString(strings::kPressAnyKey), kBoxAttribute);
  WaitForKey();
  ShowLine(field_, WidthOf(message, width), {}, kBoxAttribute);
  ShowLine(below, request_width, {}, kBoxAttribute);
}

void PasswordBox::ShowPasswordBoxMessage(int width, EFI_STRING_ID message, Point cell, bool wait) {
  if (auto* delegate = ui_.delegate.PrepareUiDelegate()) {
    IgnoreStatus(delegate->ShowPasswordBoxMessage(width, message, cell.x, cell.y, wait),
                 "the delegate's message has no answer that the prompt could use");
    return;
  }
  ShowLine(cell, width, ui_.engine.strings.OwnString(message), kBoxAttribute);
  if (!wait) return;
  while (WaitForKey().UnicodeChar != CHAR_CARRIAGE_RETURN) continue;
  ShowLine(cell, WidthOf(message, width), {}, kBoxAttribute);
}

void PasswordBox::ShowLine(Point cell, int width, TextView text, uint8_t attribute) {
  ui_.painter.FillScreenRect({cell.x, cell.y, width, 1}, attribute);
  ui_.painter.DrawStringAt(cell, text, attribute);
  ui_.screen.MarkDirty(cell.y, cell.y);
  ui_.screen.FlushScreenBuffer();
}

void PasswordBox::ShowMask(size_t length, size_t max_length) {
  ShowCursor(false);
  ShowLine(field_, static_cast<int>(max_length), Text(length, u'*'), kFieldAttribute);
  if (auto* console = SystemTable().ConOut) {
    IgnoreStatus(console->SetCursorPosition(console, field_.x + std::min(length, max_length - 1), field_.y),
                 "a console that refuses a position still takes the text");
  }
  ShowCursor(true);
}

EFI_STATUS PasswordBox::ReadPasswordText(PasswordText& text, size_t max_length) {
  text.Clear();
  max_length = std::min(max_length, PasswordText::kCapacity);
  if (auto* delegate = ui_.delegate.PrepareUiDelegate()) {
    return delegate->ReadPasswordText(text.data(), max_length, field_.x, field_.y, 0);
  }

  const AtScopeExit finish([] {
    ShowCursor(false);
    ResetConsoleInput();
  });
  for (size_t length = 0;;) {
    ShowMask(length, max_length);
    const KEY_CODE_DATA key = WaitForKey();
    const char16_t character = key.UnicodeChar;
    if (character == CHAR_CARRIAGE_RETURN) return EFI_SUCCESS;
    if (character == CHAR_NULL && key.ScanCode == SCAN_ESC) {
      text.Clear();
      return EFI_ABORTED;
    }
    if (character == CHAR_NULL && key.ScanCode == SCAN_NULL) ui_.engine.hooks.RunHook(engine::HOOK_KEY_REJECTED);
    if (character == CHAR_BACKSPACE && length > 0) text.data()[--length] = CHAR_NULL;
    if (IsPrintable(character) && length < max_length) text.data()[length++] = character;
  }
}

void ResetConsoleInput() {
  if (auto* input = SystemTable().ConIn)
    IgnoreStatus(input->Reset(input, false), "keys left in a console that cannot be reset are read as typed");
}

void HaltAtKeyboard() {
  while (true) WaitForKey();
}

}  // namespace vantrel::boot
