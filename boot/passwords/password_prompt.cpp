#include "boot/passwords/password_prompt.h"

#include <algorithm>

#include "boot/passwords/password_box.h"
#include "boot/passwords/password_encoding.h"
#include "boot/passwords/password_record.h"
#include "platform/debug.h"
#include "platform/protocols/password_events.h"
#include "platform/result.h"
#include "resources/string_ids.h"
#include "textui/text_ui.h"

namespace vantrel::boot {
namespace {

using engine::AccessLevel;

constexpr uint32_t kProgressPasswordPrompt = EFI_SOFTWARE_DXE_BS_DRIVER | 0x1006;
constexpr uint32_t EFI_SW_DXE_BS_EC_INVALID_PASSWORD = EFI_SOFTWARE_DXE_BS_DRIVER | 0x1001;
constexpr int kFieldWidth = PasswordRecord::kMaxLength;

AccessLevel LevelFor(engine::Engine& engine, TextView typed) {
  const auto record = PasswordRecord::Read(engine);
  PasswordCandidate candidate(engine, typed, PasswordRecord::kSlotSize);
  if (candidate.Matches(record.admin())) return AccessLevel::kFull;
  if (!candidate.Matches(record.user())) return AccessLevel::kNone;
  // Where there is no administrator, somebody must still be able to change the settings.
  return IsEmptySlot(record.admin()) ? AccessLevel::kFull : AccessLevel::kUser;
}

AccessLevel Ask(engine::Engine& engine, PasswordBox& box, uint64_t& tries) {
  PasswordText typed;
  while (tries != 0) {
    const EFI_STATUS status = box.ReadPasswordText(typed, PasswordRecord::kMaxLength);
    if (status == EFI_ABORTED) continue;
    if (status == EFI_TIMEOUT) break;
    if (const AccessLevel level = LevelFor(engine, typed.view()); level != AccessLevel::kNone) return level;
    if (--tries != 0) box.ShowMessageUntilAnyKey(kFieldWidth, strings::kInvalidPassword);
  }
  return AccessLevel::kNone;
}

}  // namespace

AccessLevel PasswordPrompt(textui::TextUi& ui, uint64_t& tries) {
  const auto pause = ui.keys.PauseTimer();
  SignalProtocolEvent(PASSWORD_PROMPT_START_GUID);
  ReportProgress(kProgressPasswordPrompt);
  // A hot key that was pressed before the prompt still counts.
  ui.keys.HookPollPostKeys();
  ResetConsoleInput();

  const auto saved = ui.screen.SaveScreenBuffer();
  PasswordBox box(ui);
  box.DrawPasswordBox(strings::kEnterPassword, std::max(box.WidthOf(strings::kInvalidPassword, kFieldWidth),
                                                        box.WidthOf(strings::kPressAnyKey)));
  const AccessLevel level = Ask(ui.engine, box, tries);

  if (level == AccessLevel::kNone) {
    SignalProtocolEvent(PASSWORD_PROMPT_FAILED_GUID);
    ReportError(EFI_SW_DXE_BS_EC_INVALID_PASSWORD);
    box.ShowMessage(kFieldWidth, strings::kInvalidPassword);
  } else {
    ui.screen.ClearScreen();
    ui.screen.FlushScreenBuffer();
    IgnoreStatus(SetSystemAccess(ui.engine, level), "the level holds for this start whether or not the store takes it");
    SignalProtocolEvent(level == AccessLevel::kFull ? PASSWORD_FULL_ACCESS_GUID : PASSWORD_USER_ACCESS_GUID);
  }
  SignalProtocolEvent(PASSWORD_PROMPT_END_GUID);
  ui.screen.PutBack(saved);
  return level;
}

}  // namespace vantrel::boot
