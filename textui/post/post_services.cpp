#include "textui/post/post_services.h"

#include "textui/post/logo_layout.h"
#include "textui/text_ui.h"

namespace vantrel::textui {

using engine::PostStatus;

struct PostServices::Slots {
  // The slots have no `self`.
  static inline TextUi* ui = nullptr;

  static PostStatus Status() { return ui->engine.state.post.Status; }

  static EFI_STATUS EFIAPI RunPostHandshake() {
    return ui->boot.run_handshake ? ui->boot.run_handshake() : EFI_UNSUPPORTED;
  }

  static uint32_t EFIAPI GetPostStatus() { return static_cast<uint32_t>(Status()); }

  // ---- Messages

  static EFI_STATUS Print(const char16_t* message, std::optional<MessageArea::Flow> flow) {
    if (!ui->engine.state.post_messages_enabled) return EFI_UNSUPPORTED;
    if (!SystemTable().ConOut) return EFI_NOT_READY;
    if (!flow) return EFI_UNSUPPORTED;
    const auto pause = ui->keys.PauseTimer();
    ui->messages.PrintPostMessage(ViewOf(message), *flow);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI PostPrintMessage(const char16_t* message) {
    return Print(message, MessageArea::Flow::kWholeLine);
  }

  static EFI_STATUS EFIAPI PostPrintMessageEx(const char16_t* message, size_t attribute) {
    if (attribute != kPostMessageContinue) return Print(message, std::nullopt);
    return Print(message, MessageArea::Flow::kContinue);
  }

  static EFI_STATUS EFIAPI PostSetCursor(size_t column, size_t row) {
    const Point cursor = ToOffset(column, row);
    if (!Rect::At({}, ui->screen.size()).Contains(cursor)) return EFI_UNSUPPORTED;
    ui->messages.set_cursor(cursor);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI PostGetCursor(size_t* column, size_t* row) {
    if (!column || !row) return EFI_INVALID_PARAMETER;
    *column = std::min(ui->messages.cursor().x, ui->screen.columns() - 1);
    *row = std::min(ui->messages.cursor().y, ui->screen.rows() - 1);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI PostSetAttribute(uint8_t attribute) {
    ui->messages.set_attribute(attribute);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI PostGetAttribute(uint8_t* attribute) {
    if (!attribute) return EFI_INVALID_PARAMETER;
    *attribute = ui->messages.attribute();
    return EFI_SUCCESS;
  }

  // ---- The logo screen

  static EFI_STATUS EFIAPI PostDrawText(const char16_t* text, size_t x, size_t y, ImagePlacement placement,
                                        EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground,
                                        EFI_GRAPHICS_OUTPUT_BLT_PIXEL background) {
    if (!SystemTable().ConOut) return EFI_NOT_READY;
    const auto pause = ui->keys.PauseTimer();
    return ui->logo.DrawText(Text(ViewOf(text)), {placement, ToOffset(x, y)}, foreground, background);
  }

  static EFI_STATUS EFIAPI PostSwitchToPostScreen() {
    const auto pause = ui->keys.PauseTimer();
    ui->graphics.LocateGraphicsOutput();
    if (!ui->engine.state.post_messages_enabled || !ui->post_screen.ShowsLogo()) return EFI_UNSUPPORTED;
    ui->post_screen.HideLogo();
    ui->post_screen.SwitchToPostScreen();
    return EFI_SUCCESS;
  }

  // ---- Dialogs, which go where those of our own code go

  static engine::Dialogs* Dialogs() { return ui->engine.dialogs; }

  static EFI_STATUS EFIAPI PostInitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
    return Dialogs() ? Dialogs()->InitProgressBar(x, y, width, height, steps) : EFI_NOT_READY;
  }

  static EFI_STATUS EFIAPI PostAdvanceProgressBar() {
    return Dialogs() ? Dialogs()->AdvanceProgressBar() : EFI_NOT_READY;
  }

  static EFI_STATUS EFIAPI PostShowMessageBox(const char16_t* title, const char16_t* message, uint8_t type,
                                              uint8_t* selection) {
    if (!Dialogs()) return EFI_NOT_READY;
    const Result<uint8_t> answer = Dialogs()->ShowMessageBox(ViewOf(title), ViewOf(message), type);
    if (!answer) return answer.status();
    if (selection) *selection = *answer;
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI PostShowInfoBox(const char16_t* title, const char16_t* message, size_t seconds,
                                           EFI_EVENT* event) {
    return Dialogs() ? Dialogs()->ShowInfoBox(title, message, seconds, event) : EFI_NOT_READY;
  }

  static EFI_STATUS EFIAPI PostShowMenu(EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID legend,
                                        LIST_ITEM* items, uint16_t item_count, uint16_t* selection) {
    return Dialogs() ? Dialogs()->ShowMenu(handle, title, legend, items, item_count, selection) : EFI_NOT_READY;
  }

  static EFI_STATUS EFIAPI PostShowMessageBoxEx(const char16_t* title, const char16_t* message, const char16_t* legend,
                                                uint32_t style, uint8_t type, const EFI_STRING_ID* button_ids,
                                                uint16_t button_count, const KEY_SPEC* keys, uint16_t key_count,
                                                uint8_t* selection, KEY_SPEC* key_pressed) {
    if (!Dialogs()) return EFI_NOT_READY;
    return Dialogs()->ShowMessageBoxEx(title, message, legend, style, type, button_ids, button_count, keys, key_count,
                                       selection, key_pressed);
  }

  static EFI_STATUS EFIAPI PostShowProgressPopup(ProgressAction action, const char16_t* title, const char16_t* message,
                                                 const char16_t* legend, size_t percent, void** handle,
                                                 KEY_SPEC* key_pressed) {
    if (!Dialogs()) return EFI_NOT_READY;
    return Dialogs()->ShowProgressPopup(action, title, message, legend, percent, handle, key_pressed);
  }

  static EFI_STATUS EFIAPI PostShowTextBox(EFI_HII_HANDLE handle, EFI_STRING_ID title, TEXT_BOX_FIELD* fields,
                                           size_t field_count, TEXT_BOX_VALIDATE validate) {
    return Dialogs() ? Dialogs()->ShowTextBox(handle, title, fields, field_count, validate) : EFI_NOT_READY;
  }
};

PostServices::PostServices(TextUi& ui)
    : table_{Slots::RunPostHandshake,       Slots::PostPrintMessage,   Slots::PostPrintMessageEx,
             Slots::PostDrawText,           Slots::PostShowMessageBox, Slots::PostSwitchToPostScreen,
             Slots::PostSetCursor,          Slots::PostGetCursor,      Slots::PostInitProgressBar,
             Slots::PostAdvanceProgressBar, Slots::GetPostStatus,      Slots::PostShowInfoBox,
             Slots::PostSetAttribute,       Slots::PostShowMenu,       Slots::PostShowMessageBoxEx,
             Slots::PostShowProgressPopup,  Slots::PostGetAttribute,   Slots::PostShowTextBox} {
  Slots::ui = &ui;
}

}  // namespace vantrel::textui
