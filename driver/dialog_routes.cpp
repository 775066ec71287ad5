#include "driver/dialog_routes.h"

#include "app/dialogs/message_box.h"
#include "app/dialogs/popup_menu.h"
#include "app/dialogs/progress_dialog.h"
#include "platform/firmware.h"

namespace vantrel {

Result<uint8_t> DialogRoutes::ShowMessageBox(TextView title, TextView message, uint8_t type) {
  app::Session* session = setup_.session();
  if (!session) return text_.ShowMessageBox(title, message, type);
  return app::ShowMessageBox(*session, Text(title), Text(message), type);
}

EFI_STATUS DialogRoutes::ShowMenu(EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID legend, LIST_ITEM* items,
                                  uint16_t item_count, uint16_t* selection) {
  app::Session* session = setup_.session();
  if (!session) return text_.ShowMenu(handle, title, legend, items, item_count, selection);
  if (!items || !selection) return EFI_INVALID_PARAMETER;
  const auto choice = app::ShowPopupMenu(*session, handle, title, legend, {items, item_count});
  if (!choice) return choice.status();
  *selection = static_cast<uint16_t>(*choice);
  return EFI_SUCCESS;
}

EFI_STATUS DialogRoutes::ShowProgressPopup(ProgressAction action, const char16_t* title, const char16_t* message,
                                           const char16_t* legend, size_t percent, void** handle,
                                           KEY_SPEC* key_pressed) {
  app::Session* session = setup_.session();
  if (!session) return text_.ShowProgressPopup(action, title, message, legend, percent, handle, key_pressed);
  if (!SystemTable().ConOut) return EFI_NOT_READY;
  if (action == ProgressAction::kUpdate && !handle) return EFI_UNSUPPORTED;
  app::ShowProgress(*session, action, ViewOf(title), ViewOf(message), percent);
  return EFI_SUCCESS;
}

EFI_STATUS DialogRoutes::InitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  return setup_.session() ? EFI_SUCCESS : text_.InitProgressBar(x, y, width, height, steps);
}

EFI_STATUS DialogRoutes::AdvanceProgressBar() { return setup_.session() ? EFI_SUCCESS : text_.AdvanceProgressBar(); }

}  // namespace vantrel
