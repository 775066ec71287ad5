#include "textui/post/post_screen.h"

#include "platform/board_settings.h"
#include "platform/firmware_file.h"
#include "platform/password_record.h"
#include "platform/result.h"
#include "platform/text_mode.h"
#include "textui/text_ui.h"

namespace vantrel::textui {
namespace {

using engine::PostStatus;

// What every console can show in its mode 0.
constexpr Size kFallbackSize = {80, 24};

bool LargerBothWays(Size a, Size b) { return a.width > b.width && a.height > b.height; }
bool SmallerEitherWay(Size a, Size b) { return a.width < b.width || a.height < b.height; }

}  // namespace

void PostScreen::InitTextScreen() { ui_.messages.Reset(kFallbackSize.width, kFallbackSize.height); }

void PostScreen::InitPostScreen() {
  if (std::exchange(started_, true)) return;
  engine::Engine& engine = ui_.engine;
  engine.strings.InitPlatformLanguages();
  quiet_boot_active_ = static_cast<uint8_t>(ReadStoredQuietBoot());
  FitBufferToConsole();
  engine.hooks.RunHookOred(engine::HOOK_POST_SECURITY_CHECK);

  if (ShowsLogo()) ShowLogoScreen();
  if (SystemTable().ConOut) {
    ShowTextScreenUnlessLogo();
    engine.hooks.RunHook(engine::HOOK_POST_SCREEN_READY);
  }
  ui_.keys.StartPostTimer();
}

void PostScreen::LoadPostHotKeys() {
  if (ui_.boot.load_hot_keys) ui_.boot.load_hot_keys();
  ui_.graphics.LocateGraphicsOutput();
}

void PostScreen::FitBufferToConsole() {
  auto* console = SystemTable().ConOut;
  if (!console) return;
  const auto size = CurrentTextSize(*console);
  if (!size) return ui_.screen.Resize(kFallbackSize);
  if (LargerBothWays(*size, ui_.screen.size()) && quiet_boot_active_ == 0) {
    IgnoreStatus(SetTextModeToScreenSize(), "a console that keeps its mode is drawn on as it is");
    return;
  }
  ui_.screen.Resize({std::min(size->width, ui_.screen.columns()), std::min(size->height, ui_.screen.rows())});
}

EFI_STATUS PostScreen::SetTextModeToScreenSize() {
  auto* console = SystemTable().ConOut;
  if (!console) return EFI_NOT_READY;
  IgnoreStatus(console->Reset(console, false), "a console that cannot be reset is set up from the state it has");
  ui_.screen.ForgetShown();
  if (!EFI_ERROR(SelectTextMode(*console, ui_.screen.size()))) return EFI_SUCCESS;
  ui_.screen.Resize(kFallbackSize);
  return console->SetMode(console, 0);
}

bool PostScreen::ShowsLogo() const { return quiet_boot_active_ != 0 && ui_.graphics.output(); }

void PostScreen::ShowLogoScreen() {
  ui_.engine.state.post.Status = PostStatus::kQuietBootLogo;
  ui_.graphics.SetConsoleMode(EfiConsoleControlScreenGraphics);
  ui_.engine.hooks.RunHook(engine::HOOK_POST_SCREEN_INIT, [this] { ui_.logo.ShowPostLogo(); });
  ui_.progress_bar.MarkScreenReady();
  if (ui_.progress_bar.configured() && ui_.engine.dialogs)
    IgnoreStatus(ui_.engine.dialogs->AdvanceProgressBar(), "a bar that cannot advance stays where it is");
}

void PostScreen::HideLogo() {
  quiet_boot_active_ = 0;
  WipeGraphics();
}

void PostScreen::WipeGraphics() {
  ui_.graphics.ClearGraphicsScreen();
  ui_.boot_graphics.InvalidateBootGraphicsTable();
}

void PostScreen::ShowTextScreenUnlessLogo() {
  if (!SystemTable().ConOut || ShowsLogo()) return;
  WipeGraphics();
  SwitchToPostScreen();
}

void PostScreen::SwitchToPostScreen() {
  auto* console = SystemTable().ConOut;
  if (!console) return;
  PostStatus& status = ui_.engine.state.post.Status;
  if (status <= PostStatus::kGraphicalSetup) status = PostStatus::kTextScreen;

  ui_.graphics.SetConsoleMode(EfiConsoleControlScreenText);
  if (const auto size = CurrentTextSize(*console); !size) {
    ui_.screen.Resize(kFallbackSize);
  } else if (LargerBothWays(*size, ui_.screen.size()) || SmallerEitherWay(*size, ui_.screen.size())) {
    IgnoreStatus(SetTextModeToScreenSize(), "a console that keeps its mode is drawn on as it is");
  }
  ui_.screen.ClearConsole();
  if (status != PostStatus::kTextScreen) return ui_.boot_graphics.InvalidateBootGraphicsTable();

  ui_.messages.SetPostMessageTop(DrawHeaderImage());
  ui_.engine.hooks.RunHook(engine::HOOK_SWITCH_TO_POST_SCREEN);
}

int PostScreen::DrawHeaderImage() {
  if (!ui_.graphics.output()) return 0;
  const auto file = ReadRawSectionFromFv(settings::POST_SCREEN_IMAGE_FILE_GUID);
  if (!file) return 0;

  // The console centres its cells on the screen.
  constexpr Size kCell = {EFI_GLYPH_WIDTH, EFI_GLYPH_HEIGHT};
  const Size screen = ui_.graphics.GetGraphicsResolution();
  const Point corner = {(screen.width - ui_.screen.columns() * kCell.width) / 2,
                        (screen.height - ui_.screen.rows() * kCell.height) / 2};
  const Size image = ui_.logo.DrawLogoImage(*file, {ImagePlacement::kLeftTop, corner}).value_or({});
  ui_.boot_graphics.InvalidateBootGraphicsTable();
  return (image.height + kCell.height - 1) / kCell.height;
}

Bitmap PostScreen::SaveGraphicsScreen() {
  ui_.graphics.LocateGraphicsOutput();
  return ShowsLogo() ? ui_.graphics.ReadScreen() : Bitmap();
}

void PostScreen::RestoreGraphicsScreen(const Bitmap& copy) {
  PostGraphics& graphics = ui_.graphics;
  if (!copy.IsEmpty() && graphics.output()) {
    graphics.SetConsoleMode(EfiConsoleControlScreenGraphics);
    if (copy.GetSize() != graphics.GetGraphicsResolution()) graphics.SetClosestGraphicsMode(copy.GetSize());
    graphics.Draw(copy.Samples(), copy.Bounds());
  }
  ShowTextScreenUnlessLogo();
}

}  // namespace vantrel::textui
