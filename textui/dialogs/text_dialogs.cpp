#include "textui/dialogs/text_dialogs.h"

#include "textui/dialogs/menu.h"
#include "textui/dialogs/message_box.h"
#include "textui/dialogs/text_box.h"
#include "textui/post/logo_layout.h"
#include "textui/text_ui.h"

namespace vantrel::textui {
namespace {

using engine::PostStatus;

// The screen buffer knows nothing of the header image, so the pixels are put back too.
EFI_STATUS MessageBoxOverImage(TextUi& ui, const char16_t* title, const char16_t* message, uint8_t type,
                               uint8_t* selection) {
  const auto status = [&ui] { return ui.engine.state.post.Status; };
  const Bitmap covered = status() == PostStatus::kTextScreen ? ui.graphics.ReadScreen() : Bitmap();
  const EFI_STATUS shown = TextMessageBox(ui, title, message, type, selection);
  if (status() == PostStatus::kTextScreen) ui.graphics.Draw(covered.Samples(), covered.Bounds());
  return shown;
}

}  // namespace

// Passes a dialog's arguments to the delegate's slot, or else to the built-in dialog.
template <typename Slot, typename BuiltIn, typename... Arguments>
EFI_STATUS TextDialogs::Show(Slot UI_DELEGATE_PROTOCOL::*slot, BuiltIn built_in, Arguments... arguments) {
  if (!SystemTable().ConOut) return EFI_NOT_READY;
  const auto pause = ui_.keys.PauseTimer();
  if (auto* delegate = ui_.delegate.PrepareUiDelegate()) return (delegate->*slot)(arguments...);
  if constexpr (std::is_member_function_pointer_v<BuiltIn>) {
    return std::invoke(built_in, ui_.notices, arguments...);
  } else {
    return built_in(ui_, arguments...);
  }
}

Result<uint8_t> TextDialogs::ShowMessageBox(TextView title, TextView message, uint8_t type) {
  // The delegate takes terminated texts.
  const Text terminated_title(title);
  const Text terminated_message(message);
  uint8_t selection = kNoAnswer;
  RETURN_IF_ERROR(Show(&UI_DELEGATE_PROTOCOL::ShowMessageBox, MessageBoxOverImage, terminated_title.c_str(),
                       terminated_message.c_str(), type, &selection));
  return selection;
}

EFI_STATUS TextDialogs::ShowInfoBox(const char16_t* title, const char16_t* message, size_t seconds, EFI_EVENT* event) {
  return Show(&UI_DELEGATE_PROTOCOL::ShowInfoBox, &Notices::TextInfoBox, title, message, seconds, event);
}

EFI_STATUS TextDialogs::ShowMenu(EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID legend, LIST_ITEM* items,
                                 uint16_t item_count, uint16_t* selection) {
  if (ui_.engine.state.post.Status < PostStatus::kOptionsLoaded) return EFI_NOT_READY;
  return Show(&UI_DELEGATE_PROTOCOL::ShowMenu, TextShowMenu, handle, title, legend, items, item_count, selection);
}

EFI_STATUS TextDialogs::ShowMessageBoxEx(const char16_t* title, const char16_t* message, const char16_t* legend,
                                         uint32_t style, uint8_t type, const EFI_STRING_ID* button_ids,
                                         uint16_t button_count, const KEY_SPEC* keys, uint16_t key_count,
                                         uint8_t* selection, KEY_SPEC* key_pressed) {
  return Show(&UI_DELEGATE_PROTOCOL::ShowMessageBoxEx, TextMessageBoxEx, title, message, legend, style, type,
              button_ids, button_count, keys, key_count, selection, key_pressed);
}

EFI_STATUS TextDialogs::ShowProgressPopup(ProgressAction action, const char16_t* title, const char16_t* message,
                                          const char16_t* legend, size_t percent, void** handle,
                                          KEY_SPEC* key_pressed) {
  const EFI_STATUS status = Show(&UI_DELEGATE_PROTOCOL::ShowProgressPopup, &Notices::TextProgressPopup, action, title,
                                 message, legend, percent, handle, key_pressed);
  if (action == ProgressAction::kOpen && !EFI_ERROR(status)) ui_.keys.LeaveKeysToPopup(true);
  if (action == ProgressAction::kClose) ui_.keys.LeaveKeysToPopup(false);
  return status;
}

EFI_STATUS TextDialogs::ShowTextBox(EFI_HII_HANDLE handle, EFI_STRING_ID title, TEXT_BOX_FIELD* fields,
                                    size_t field_count, TEXT_BOX_VALIDATE validate) {
  return Show(&UI_DELEGATE_PROTOCOL::ShowTextBox, TextShowTextBox, handle, title, fields, field_count, validate);
}

EFI_STATUS TextDialogs::InitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  if (auto* delegate = ui_.delegate.PrepareUiDelegate()) return delegate->InitProgressBar(x, y, width, height, steps);
  const Point extent = ToOffset(width, height);
  return ui_.progress_bar.Configure(Rect::At(ToOffset(x, y), {extent.x, extent.y}), steps);
}

EFI_STATUS TextDialogs::AdvanceProgressBar() {
  const auto pause = ui_.keys.PauseTimer();
  if (auto* delegate = ui_.delegate.PrepareUiDelegate()) return delegate->AdvanceProgressBar();
  if (!ui_.progress_bar.configured()) return EFI_UNSUPPORTED;
  ui_.progress_bar.AdvanceProgressBar(ui_.post_screen.ShowsLogo());
  return EFI_SUCCESS;
}

}  // namespace vantrel::textui
