#include "app/files/screenshot.h"

#include "app/core/session.h"
#include "app/dialogs/message_box.h"
#include "app/dialogs/popup_menu.h"
#include "app/usb/drive_list.h"
#include "platform/firmware.h"
#include "platform/format.h"
#include "platform/graphics/bmp_encoder.h"
#include "platform/result.h"
#include "platform/scoped.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

constexpr int kYearsPerCentury = 100;

// F12 works over every dialog but its own.
struct ScreenshotState {
  explicit ScreenshotState(Session& session) {}

  bool busy = false;
};

Result<Buffer> CaptureScreen(Session& session) {
  gui::CRuntime& runtime = session.runtime();
  runtime.renderer().CatchUp(runtime.root());
  const Bitmap& screen = runtime.renderer().frame();
  auto file = Buffer::Allocate(EncodedBmpSize(screen.GetSize(), BmpDepth::k32Bits), SIZE_MAX);
  if (file) EncodeBmp(screen, *file, BmpDepth::k32Bits);
  return file;
}

Text FileNameForNow() {
  EFI_TIME now{};
  IgnoreStatus(RuntimeServices().GetTime(&now, nullptr), "without the clock the name has no time");
  return Format(u"%02d%02d%02d%02d%02d%02d.BMP", now.Year % kYearsPerCentury, now.Month, now.Day, now.Hour, now.Minute,
                now.Second);
}

void ReportFailure(Session& session, EFI_STRING_ID reason) {
  ShowMessageBox(session, strings::kScreenshotFailedTitle, reason);
}

}  // namespace

void SaveScreenshot(Session& session) {
  auto& state = session.Get<ScreenshotState>();
  if (state.busy) return;
  const ScopedValue busy(state.busy, true);

  const std::vector<Drive> drives = ListUsbDrives();
  if (drives.empty()) return ReportFailure(session, strings::kScreenshotNeedsDrive);
  const auto picture = CaptureScreen(session);
  if (!picture) return ReportFailure(session, strings::kUsbDriveFull);

  std::vector<MenuRow> rows;
  for (const Drive& drive : drives) rows.push_back({drive.UsbSizeLabel()});
  const auto choice = RunPopupMenu(session, session.String(strings::kSelectUsbDrive), {}, std::move(rows));
  if (!choice) return;

  const DrivePath file = DrivePath{drives[*choice]}.With(FileNameForNow());
  const WriteOutcome outcome = WriteWholeFile(file, *picture);
  if (outcome == WriteOutcome::kNotCreated) return ReportFailure(session, strings::kNtfsUnsupported);
  if (outcome == WriteOutcome::kWriteProtected) return ReportFailure(session, strings::kUsbWriteProtected);
  if (outcome == WriteOutcome::kNotWritten) return ReportFailure(session, strings::kUsbDriveFull);
  ShowMessageBox(session, session.String(strings::kScreenshotSavedTitle),
                 Format(u"%s %s", session.String(strings::kImageSavedIn), file.Shown()));
}

}  // namespace vantrel::app
