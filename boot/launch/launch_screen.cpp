#include "boot/launch/launch_screen.h"

#include "platform/debug.h"
#include "platform/result.h"
#include "resources/string_ids.h"
#include "textui/text_ui.h"

namespace vantrel::boot {
namespace {

constexpr EFI_GUID EFI_SHELL_INTERFACE_GUID = MakeGuid("47C7B223-C42A-11D2-8E57-00A0C969723B");
constexpr EFI_GUID EFI_SHELL_PROTOCOL_GUID = MakeGuid("6302D008-7F9B-4F30-87AC-60C9FEF5DA4E");
constexpr size_t kShellTextMode = 3;
constexpr uint32_t kViolationBoxStyle = 5;

}  // namespace

void LaunchScreen::EnterTextMode() {
  auto* control = ui_.graphics.console_control();
  auto mode = EfiConsoleControlScreenText;
  if (!control || EFI_ERROR(control->GetMode(control, &mode, nullptr, nullptr))) return;
  if (mode == EfiConsoleControlScreenText) return;
  ui_.graphics.SetConsoleMode(EfiConsoleControlScreenText);
  ui_.boot_graphics.InvalidateBootGraphicsTable();
}

void LaunchScreen::RestoreGraphicsMode() {
  const Size recorded = ui_.logo.post_screen_resolution();
  if (!ui_.graphics.output() || recorded == Size{} || recorded == ui_.graphics.GetGraphicsResolution()) return;
  ui_.graphics.SetClosestGraphicsMode(recorded);
}

void LaunchScreen::TakeBack(EFI_STATUS image_status) {
  ui_.graphics.ClearGraphicsScreen();
  if (!EFI_ERROR(image_status)) return ui_.boot_graphics.InvalidateBootGraphicsTable();

  ui_.screen.ForgetShown();
  if (auto* console = SystemTable().ConOut) {
    IgnoreStatus(console->EnableCursor(console, false), "a console that refuses its cursor still takes the text");
    IgnoreStatus(console->SetAttribute(console, TextAttribute(EFI_WHITE, EFI_BLACK)),
                 "a console that refuses a colour still takes the text");
    IgnoreStatus(console->ClearScreen(console),
                 "the program draws over whatever a console that cannot be cleared shows");
  }
  ui_.messages.set_cursor({0, std::max(ui_.messages.cursor().y, ui_.screen.rows() - 1)});
}

void LaunchScreen::ArmShellNotifications() {
  IgnoreStatus(shell_watches_[0].WatchProtocol(EFI_SHELL_INTERFACE_GUID, [this] { OnShellStarted(); }),
               "without the watch the shell starts on the screen as it is");
  IgnoreStatus(shell_watches_[1].WatchProtocol(EFI_SHELL_PROTOCOL_GUID, [this] { OnShellStarted(); }),
               "without the watch the shell starts on the screen as it is");
}

void LaunchScreen::CloseShellNotifications() {
  for (Event& watch : shell_watches_) watch.Close();
}

void LaunchScreen::OnShellStarted() {
  CloseShellNotifications();
  ui_.boot_graphics.InvalidateBootGraphicsTable();
  ui_.graphics.ClearGraphicsScreen();
  if (auto* console = SystemTable().ConOut) {
    IgnoreStatus(console->ClearScreen(console), "the shell draws over whatever a console that cannot be cleared shows");
    IgnoreStatus(console->EnableCursor(console, true), "a console that refuses its cursor still takes the text");
    IgnoreStatus(console->SetMode(console, kShellTextMode),
                 "a console without the shell's mode stays in the one it has");
  }
}

void LaunchScreen::ReportImageLoadError(EFI_STATUS status) {
  if (status != EFI_SECURITY_VIOLATION && status != EFI_ACCESS_DENIED) return;
  const ScopedValue dialog(ui_.engine.state.post.Status, engine::PostStatus::kGraphicalSetup);
  ShowSecureBootViolation();
  ui_.boot_graphics.InvalidateBootGraphicsTable();
}

void LaunchScreen::ReportLegacyBootError(EFI_STATUS status) {
  if (status == EFI_SECURITY_VIOLATION) ShowSecureBootViolation();
}

void LaunchScreen::ShowSecureBootViolation() {
  IgnoreStatus(ui_.post_screen.SetTextModeToScreenSize(), "a console that keeps its mode is drawn on as it is");
  ui_.screen.ClearScreen();
  const Text title = ui_.engine.strings.OwnString(strings::kSecureBootViolationTitle);
  const Text message = ui_.engine.strings.OwnString(strings::kSecureBootViolationMessage);
  const EFI_STRING_ID button = strings::kOk;
  uint8_t selection = 0;
  Debug("setup: secure boot violation");
  if (engine::Dialogs* dialogs = ui_.engine.dialogs) {
    IgnoreStatus(dialogs->ShowMessageBoxEx(title.c_str(), message.c_str(), nullptr, kViolationBoxStyle,
                                           kBoxCustomButtons, &button, 1, nullptr, 0, &selection, nullptr),
                 "the violation is on the debug port, and the boot goes on whether or not it was shown");
  }
}

}  // namespace vantrel::boot
