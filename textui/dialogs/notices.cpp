#include "textui/dialogs/notices.h"

#include <algorithm>
#include <limits>

#include "platform/key_input.h"
#include "platform/result.h"
#include "textui/text_ui.h"

namespace vantrel::textui {

Notice::Notice(TextUi& ui, const MessagePopup& content) : popup(ui, content), open(ui.popups, popup) {}

EFI_STATUS Notices::TextInfoBox(const char16_t* title, const char16_t* message, size_t seconds, EFI_EVENT* event) {
  const auto hold = HoldPopupTimers();
  const MessagePopup content{.title = ViewOf(title), .message = ViewOf(message)};
  info_box_.reset();
  info_timer_ = nullptr;
  if (seconds == 0) {
    PopupControl popup(ui_, content);
    ui_.popups.Stamp(popup);
    return EFI_SUCCESS;
  }
  const EFI_STATUS status = StartInfoTimer(seconds);
  if (event) *event = info_timer_;
  if (!EFI_ERROR(status)) info_box_ = std::make_unique<Notice>(ui_, content);
  return status;
}

EFI_STATUS Notices::StartInfoTimer(size_t seconds) {
  // Firmware adds the time to its clock, so leave room.
  constexpr uint64_t kMaxSeconds = std::numeric_limits<uint32_t>::max();
  EFI_EVENT timer = nullptr;
  RETURN_IF_ERROR(
      BootServices().CreateEvent(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnInfoBoxTimeout, this, &timer));
  const EFI_STATUS status =
      BootServices().SetTimer(timer, TimerRelative, std::min<uint64_t>(seconds, kMaxSeconds) * kTimerSecond);
  if (EFI_ERROR(status)) {
    IgnoreStatus(BootServices().CloseEvent(timer), "the failure to start the timer is the one reported");
    return status;
  }
  info_timer_ = timer;
  return EFI_SUCCESS;
}

void Notices::OnInfoBoxTimeout(EFI_EVENT timer, void* self) {
  Notices& notices = *static_cast<Notices*>(self);
  if (timer == notices.info_timer_) {
    notices.info_box_.reset();
    notices.info_timer_ = nullptr;
  }
  IgnoreStatus(BootServices().CloseEvent(timer), "an event that cannot be closed is one the firmware no longer holds");
}

EFI_STATUS Notices::TextProgressPopup(ProgressAction action, const char16_t* title, const char16_t* message,
                                      const char16_t* legend, size_t percent, void** handle, KEY_SPEC* key_pressed) {
  const void* const existing = handle && action != ProgressAction::kOpen ? *handle : nullptr;
  switch (action) {
    case ProgressAction::kOpen: {
      if (!handle) return EFI_INVALID_PARAMETER;
      const MessagePopup content{ViewOf(title), ViewOf(message), kBoxProgress, ViewOf(legend)};
      *handle = progress_.emplace_back(std::make_unique<Notice>(ui_, content)).get();
      break;
    }
    case ProgressAction::kUpdate: return UpdateProgress(existing, message, percent, key_pressed);
    case ProgressAction::kClose:
      std::erase_if(progress_, [&](const auto& notice) { return notice.get() == existing; });
      break;
  }
  return EFI_SUCCESS;
}

EFI_STATUS Notices::UpdateProgress(const void* handle, const char16_t* message, size_t percent, KEY_SPEC* key_pressed) {
  const auto found = std::ranges::find_if(progress_, [&](const auto& notice) { return notice.get() == handle; });
  if (found == progress_.end()) return EFI_UNSUPPORTED;
  PopupControl& popup = (*found)->popup;
  popup.SetPercent(percent);
  if (message) popup.SetMessage(message);
  ui_.popups.Repaint();
  if (const auto key = ReadKeyAndDiscardRest(); key && key_pressed) *key_pressed = KeySpecOf(*key);
  return EFI_SUCCESS;
}

}  // namespace vantrel::textui
