#include "app/dialogs/post_service_overrides.h"

#include "app/dialogs/message_box.h"
#include "app/dialogs/popup_menu.h"
#include "app/dialogs/progress_dialog.h"
#include "platform/protocol.h"

namespace vantrel::app {
namespace {

// The slots have no `This`.
Session* instance = nullptr;

EFI_STATUS EFIAPI MessageBoxSlot(const char16_t* title, const char16_t* message, uint8_t type, uint8_t* selection) {
  const uint8_t answer = ShowMessageBox(*instance, Text(ViewOf(title)), Text(ViewOf(message)), type);
  if (selection) *selection = answer;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI MenuSlot(EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID help, LIST_ITEM* items,
                           uint16_t item_count, uint16_t* selection) {
  if (!items || !selection) return EFI_INVALID_PARAMETER;
  const auto choice = ShowPopupMenu(*instance, handle, title, help, {items, item_count});
  if (!choice) return choice.status();
  *selection = static_cast<uint16_t>(*choice);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ProgressSlot(ProgressAction action, const char16_t* title, const char16_t* message,
                               const char16_t* legend, size_t percent, void** handle, KEY_SPEC* key_pressed) {
  if (!SystemTable().ConOut) return EFI_NOT_READY;
  if (action == ProgressAction::kUpdate && !handle) return EFI_UNSUPPORTED;
  ShowProgress(*instance, action, ViewOf(title), ViewOf(message), percent);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI IgnoreInitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI IgnoreAdvanceProgressBar() { return EFI_SUCCESS; }

constexpr POST_SERVICES_PROTOCOL kGraphicalSlots{
    .PostShowMessageBox = MessageBoxSlot,
    .PostInitProgressBar = IgnoreInitProgressBar,
    .PostAdvanceProgressBar = IgnoreAdvanceProgressBar,
    .PostShowMenu = MenuSlot,
    .PostShowProgressPopup = ProgressSlot,
};

void CopyDialogSlots(POST_SERVICES_PROTOCOL& to, const POST_SERVICES_PROTOCOL& from) {
  to.PostShowMessageBox = from.PostShowMessageBox;
  to.PostInitProgressBar = from.PostInitProgressBar;
  to.PostAdvanceProgressBar = from.PostAdvanceProgressBar;
  to.PostShowMenu = from.PostShowMenu;
  to.PostShowProgressPopup = from.PostShowProgressPopup;
}

}  // namespace

PostServiceOverrides::PostServiceOverrides(Session& session) : services_(LocateProtocol<POST_SERVICES_PROTOCOL>()) {
  if (!services_) return;
  instance = &session;
  original_ = *services_;
  CopyDialogSlots(*services_, kGraphicalSlots);
}

PostServiceOverrides::~PostServiceOverrides() {
  if (services_) CopyDialogSlots(*services_, original_);
}

}  // namespace vantrel::app
