#include "boot/launch/launch_screen.h"

#include "platform/debug.h"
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
    console->EnableCursor(console, false);
    console->SetAttribute(console, TextAttribute(EFI_WHITE, EFI_BLACK));
    console->ClearScreen(console);
  }
  ui_.messages.set_cursor({0, std::max(ui_.messages.cursor().y, ui_.screen.rows() - 1)});
}

void LaunchScreen::ArmShellNotifications() {
  shell_watches_[0].WatchProtocol(EFI_SHELL_INTERFACE_GUID, [this] { OnShellStarted(); });
  shell_watches_[1].WatchProtocol(EFI_SHELL_PROTOCOL_GUID, [this] { OnShellStarted(); });
}

void LaunchScreen::CloseShellNotifications() {
  for (Event& watch : shell_watches_) watch.Close();
}

void LaunchScreen::OnShellStarted() {
  CloseShellNotifications();
  ui_.boot_graphics.InvalidateBootGraphicsTable();
  ui_.graphics.ClearGraphicsScreen();
  if (auto* console = SystemTable().ConOut) {
    console->ClearScreen(console);
    console->EnableCursor(console, true);
    console->SetMode(console, kShellTextMode);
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
  ui_.post_screen.SetTextModeToScreenSize();
  ui_.screen.ClearScreen();
  const Text title = ui_.engine.strings.OwnString(strings::kSecureBootViolationTitle);
  const Text message = ui_.engine.strings.OwnString(strings::kSecureBootViolationMessage);
  const EFI_STRING_ID button = strings::kOk;
  uint8_t selection = 0;
  Debug("setup: secure boot violation");
  if (engine::Dialogs* dialogs = ui_.engine.dialogs) {
    dialogs->ShowMessageBoxEx(title.c_str(), message.c_str(), nullptr, kViolationBoxStyle, kBoxCustomButtons, &button,
                              1, nullptr, 0, &selection, nullptr);
  }
}

}  // namespace vantrel::boot
