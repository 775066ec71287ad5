#include "boot/drives/drive_prompt.h"

#include "boot/drives/drive_passwords.h"
#include "boot/passwords/password_box.h"
#include "platform/debug.h"
#include "platform/protocols/password_events.h"
#include "platform/result.h"
#include "resources/string_ids.h"
#include "textui/text_ui.h"

namespace vantrel::boot {
namespace {

constexpr uint32_t EFI_SW_DXE_BS_EC_INVALID_IDE_PASSWORD = EFI_SOFTWARE_DXE_BS_DRIVER | 0x1004;
constexpr int kFieldWidth = PasswordText::kCapacity;
// A drive takes five wrong passwords before it needs a power cycle, so some are kept for the master password.
constexpr int kUserTries = 3;
constexpr int kAllTries = 5;

class DrivePrompt {
 public:
  DrivePrompt(textui::TextUi& ui, IDE_SECURITY_DEVICE& drive) : ui_(ui), drive_(drive), box_(ui) {}

  void Run() {
    Draw({strings::kEnterUserPassword, strings::kEscForMasterPassword});
    const Outcome user = Ask(HddPasswordKind::kUser, kUserTries);
    if (user == Outcome::kUnlocked || user == Outcome::kExpired) return;
    if (user == Outcome::kRefused) box_.ShowMessageAndWait(kFieldWidth, strings::kInvalidPassword);

    uint32_t flags = 0;
    if (EFI_ERROR(drive_.Interface->GetPasswordFlags(drive_.Interface, &flags))) return ReportStillLocked();
    if (!(flags & HDD_SECURITY_PROTOCOL::kMasterPasswordSet)) return;

    ui_.screen.ClearScreen();
    Draw({strings::kEnterMasterPassword});
    const Outcome master = Ask(HddPasswordKind::kMaster, kAllTries);
    if (master == Outcome::kRefused || master == Outcome::kEscaped) ReportStillLocked();
  }

 private:
  enum class Outcome { kUnlocked, kRefused, kEscaped, kExpired };

  // Wide enough for these lines, and for what the field may have to show, in any language.
  void Draw(std::initializer_list<EFI_STRING_ID> lines) {
    int width = box_.WidthOf(strings::kDriveStaysLocked, box_.WidthOf(strings::kInvalidPassword, kFieldWidth));
    for (const EFI_STRING_ID line : lines) width = box_.WidthOf(line, width);
    box_.DrawPasswordBox(drive_.LabelStringId, width);
  }

  // Until the count of all wrong entries reaches `limit`. What to say after the last is up to the caller.
  Outcome Ask(HddPasswordKind kind, int limit) {
    PasswordText typed;
    while (!HasCountExpired()) {
      ShowInstructions(kind);
      const EFI_STATUS status = box_.ReadPasswordText(typed, PasswordText::kCapacity);
      if (status != EFI_SUCCESS) return status == EFI_ABORTED ? Outcome::kEscaped : Outcome::kRefused;
      if (!EFI_ERROR(UnlockHdd(typed.view(), drive_, kind))) return Outcome::kUnlocked;
      if (++wrong_entries_ >= limit) return Outcome::kRefused;
      box_.ShowMessageAndWait(kFieldWidth, strings::kInvalidPassword);
    }
    Draw({strings::kPowerCycleDrive});
    box_.ShowMessageAndWait(box_.WidthOf(strings::kPowerCycleDrive), strings::kPowerCycleDrive);
    return Outcome::kExpired;
  }

  bool HasCountExpired() const {
    uint16_t status = 0;
    return !EFI_ERROR(drive_.Interface->GetSecurityStatus(drive_.Interface, &status)) &&
           (status & HDD_SECURITY_PROTOCOL::kCountExpired) != 0;
  }

  void ShowInstructions(HddPasswordKind kind) {
    const bool is_user = kind == HddPasswordKind::kUser;
    const EFI_STRING_ID request = is_user ? strings::kEnterUserPassword : strings::kEnterMasterPassword;
    box_.ShowMessage(box_.WidthOf(request, kFieldWidth), request, PasswordBox::Line::kAbove);
    if (!is_user) return;
    const EFI_STRING_ID hint = strings::kEscForMasterPassword;
    box_.ShowMessage(box_.WidthOf(hint), hint, PasswordBox::Line::kBelow);
  }

  void ReportStillLocked() {
    box_.ShowMessageAndWait(kFieldWidth, strings::kDriveStaysLocked);
    ReportError(EFI_SW_DXE_BS_EC_INVALID_IDE_PASSWORD);
  }

  textui::TextUi& ui_;
  IDE_SECURITY_DEVICE& drive_;
  PasswordBox box_;
  int wrong_entries_ = 0;
};

}  // namespace

void PromptHddPasswords(textui::TextUi& ui, IDE_SECURITY_DEVICE& drive) {
  const auto pause = ui.keys.PauseTimer();
  // A hot key that was pressed before the prompt still counts.
  ui.keys.HookPollPostKeys();
  ResetConsoleInput();
  const auto saved = ui.screen.SaveScreenBuffer();

  SignalProtocolEvent(HDD_PROMPT_START_GUID);
  DrivePrompt(ui, drive).Run();
  SignalProtocolEvent(HDD_PROMPT_END_GUID);

  ui.screen.ClearScreen();
  if (auto* console = SystemTable().ConOut)
    IgnoreStatus(console->SetAttribute(console, TextAttribute(EFI_WHITE, EFI_BLACK)),
                 "a console that refuses a colour still takes the text");
  ui.screen.PutBack(saved);
}

}  // namespace vantrel::boot
