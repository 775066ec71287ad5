/*
 * Shows the running firmware beside the offered one and flashes an image from a drive, a download
 * or a capsule. The three sources meet in Flash, which hands the image to UpdateFirmware with the
 * dialog itself as its UI; the checked details, the question, the progress and the success message
 * come back through those overrides. The dialog must be open before Start runs, since Start may
 * flash or ask a question at once. During blocking work the status and the bar are drawn through
 * Paint, without a pass of the loop.
 */
#include "update/pages/flash_tool.h"

#include "app/core/session.h"
#include "app/dialogs/message_box.h"
#include "app/exits/flash_tool_hook.h"
#include "app/usb/file_browser.h"
#include "engine/engine.h"
#include "gui/controls/image_button_control.h"
#include "gui/controls/progress_control.h"
#include "platform/board_items.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/debug.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"
#include "update/flash/capsule.h"
#include "update/flash/firmware_update.h"
#include "update/net/usb_copy.h"
#include "update/pages/choice_dialog.h"
#include "update/pages/online_update.h"

namespace vantrel::update {
namespace {

using namespace app;
using namespace gui;
using Reason = UpdateFailure::Reason;

constexpr int kWidth = 114 * theme::kGrid;
constexpr int kLine = 3 * theme::kGrid;
constexpr int kColumnWidth = 44 * theme::kGrid;
constexpr int kDrivesTop = 5 * kLine;
constexpr Rect kBrowser{0, kDrivesTop + kLine, kWidth, 36 * theme::kGrid};
constexpr int kHelpTop = kBrowser.y + kBrowser.height + theme::kGrid;
constexpr int kBodyHeight = kHelpTop + 2 * kLine;
// The status and the progress stand beside the buttons: a band of their own would stay empty until a flash, and make
// the tool too tall to leave the top bar's clock whole above it.
constexpr int kStatusWidth = 54 * theme::kGrid;
constexpr int kBarHeight = 2 * theme::kGrid;
constexpr Size kLogo{168, 24};

constexpr auto kHeading = MakeStyle(prop::kFont(kSemiboldFont), prop::kText.normal(theme::kAccent));
constexpr auto kLegend = MakeStyle(prop::kFontSize(theme::kSmallSize), prop::kText.normal(theme::kMuted));

// AskForChoice answers with an index into kMethods, so both lists must keep the same order.
enum Method : size_t { kStorage, kInternet };
constexpr Choice kMethods[] = {{strings::kViaStorage, pictures::kUpdateStorage},
                               {strings::kViaInternet, pictures::kUpdateInternet}};

// A heading over the model, version and date of one firmware.
class DetailsColumn {
 public:
  DetailsColumn(Dialog& dialog, EFI_STRING_ID heading, int x) : session_(dialog.session()) {
    dialog.SetCaption(Add<CTextControl>(dialog.body(), kHeading, At(x, 0, kColumnWidth, kLine)), heading);
    int top = 0;
    // The offset grows before it is used, which puts the lines one, two and three kLine below the
    // top and leaves the first band to the heading.
    for (auto*& line : lines_) line = &Add<CTextControl>(dialog.body(), At(x, top += kLine, kColumnWidth, kLine));
    Show({});
  }

  void Show(const FirmwareDetails& details) {
    SetText(*lines_[0], session_.String(strings::kModelLabel) + Widen(details.model));
    SetText(*lines_[1], session_.String(strings::kVersionLabel) + Widen(details.version));
    SetText(*lines_[2], session_.String(strings::kDateLabel) + Widen(details.date));
  }

 private:
  Session& session_;
  std::array<CTextControl*, 3> lines_{};
};

class FlashTool final : public Dialog, private UpdateUi {
 public:
  FlashTool(Session& session, Connection& connection)
      : Dialog(session, session.String(strings::kFlashToolTitle), {kWidth, kBodyHeight}), connection_(connection) {
    if (const auto model = ResidentModel()) {
      running_.Show({*model, FormatAscii("%d", settings::kFirmwareVersion), std::string(settings::kFirmwareDate)});
    }
    if (!items_.HideMakerLogo) {
      Add<CImageButtonControl>(body(), At(kWidth - kLogo.width, 0, kLogo.width, kLogo.height),
                               prop::kImage.normal(pictures::kBarMakerLogo));
    }
    SetCaption(Add<CTextControl>(body(), kHeading, At(0, kDrivesTop, kWidth, kLine)), strings::kStorageHeading);
    SetCaption(Add<CTextControl>(body(), kHeading, At(0, kHelpTop, kWidth, kLine)), strings::kFlashHelpHeading);
    SetCaption(Add<CTextControl>(body(), kLegend, At(0, kHelpTop + kLine, kWidth, kLine)), strings::kFlashHelp);
    bar_.view().SetVisible(false);
    if (items_.OnlineUpdate) internet_ = &AddButton(strings::kInternetOffline, [this] { EnterInternetUpdate(); });
    AddButton(strings::kFlashExitButton, [this] { OnBack(); });
    Focus(&browser_.drive_list());
  }

  void Start() {
    if (GetBootMode() == BOOT_ON_FLASH_UPDATE) RunCapsuleFlashUpdate();
    if (items_.OnlineUpdate && !IsUpdateBootMode()) AskForMethod();
  }

  void Refresh() override {
    if (internet_)
      SetCaption(*internet_, connection_.connected() ? strings::kInternetOnline : strings::kInternetOffline);
  }

  void OnBack() override {
    if (!Agrees(strings::kQikFlash, strings::kLeaveFlashToolQuestion)) return;
    // In an update boot mode, leaving means a cold reset; otherwise only the tool closes.
    if (IsUpdateBootMode()) ResetSystem(EfiResetCold);
    Close();
  }

 private:
  bool Agrees(EFI_STRING_ID title, EFI_STRING_ID question) const {
    return ShowMessageBox(session(), title, question, kBoxYesNo) == kFirstButton;
  }

  void Tell(EFI_STRING_ID message) const { ShowMessageBox(session(), strings::kQikFlash, message); }

  // Storage simply returns to the browser, which is already on screen. Internet without an enabled
  // network stack asks for the method again. Cancel ends the loop, and if the user then declines
  // to leave, the tool stays open at the browser.
  void AskForMethod() {
    while (const auto method =
               AskForChoice(session(), strings::kUpdateMethodTitle, strings::kUpdateMethodPrompt, kMethods)) {
      if (*method == kStorage) return;
      if (EnsureNetworkStackEnabled(session())) return EnterInternetUpdate();
    }
    // Leaving from here is leaving the tool, which the user is asked about as anywhere else in it.
    OnBack();
  }

  void RunCapsuleFlashUpdate() {
    const auto capsule = FindFwUpdateCapsule();
    // A missing capsule becomes EFI_NOT_FOUND, so it takes the same path to the message as a
    // failed copy.
    if (auto file = capsule ? Buffer::CopyOf(*capsule) : Result<Buffer>(EFI_NOT_FOUND)) {
      // The reason Flash gives is dropped: if it returns, the one message below follows.
      Flash(*std::move(file), ImageSource::kCapsule);
    }
    ShowMessageBox(session(), Text(), session().String(strings::kCapsuleFailed));
  }

  void EnterInternetUpdate() {
    // The button leads here without AskForMethod, so the stack is checked here too. After
    // AskForMethod the second check finds the settings in place and asks nothing.
    if (!EnsureNetworkStackEnabled(session())) return;
    auto file = online_.FetchImage();
    // By now the user has given up or been told the reason, so there is nothing to report.
    if (!file) return;
    Report(Flash(std::move(*file), ImageSource::kDownload));
  }

  // An update may clear the firmware's TPM, and with it the key of an encrypted disk.
  bool UsesFirmwareTpm() const {
    // The notice needs both signs: a zero absent byte, and a one at the firmware TPM offset. A
    // Setup that cannot be read counts as no firmware TPM.
    const auto stored = settings::kSetup.Read();
    return session().SetupByte(settings::tpm::kAbsentByte) == 0 && stored &&
           ByteReader(*stored, settings::kFirmwareTpmOffset).U8() == 1;
  }

  void OnFileSelected(const DrivePath& path) {
    if (UsesFirmwareTpm() && !Agrees(strings::kImportantNotice, strings::kRecoveryKeyNotice)) return;
    if (!Agrees(strings::kQikFlash, strings::kReadFileQuestion)) return;
    // The read blocks, so the busy text is painted before it, and cleared before either outcome is
    // shown.
    ShowBusy(true);
    auto file = ReadWholeFile(path, Buffer::kDefaultLimit);
    ShowBusy(false);
    if (!file) return Tell(strings::kReadingFailed);
    Report(Flash(*std::move(file), ImageSource::kDrive));
  }

  // Runs the update for every source. UpdateFirmware calls back into the dialog while it works;
  // once it returns, what those calls left on screen is undone: the offered details, the path
  // line, the status and the bar.
  UpdateFailure Flash(Buffer file, ImageSource source) {
    UpdateFailure failure = UpdateFirmware(session().engine().image, std::move(file), source, *this);
    offered_.Show({});
    browser_.ShowDirectoryOnPathLine();
    SetText(status_, {});
    bar_.view().SetVisible(false);
    return failure;
  }

  void Report(const UpdateFailure& failure) const {
    switch (failure.reason) {
      case Reason::kNotUefiImage: return Tell(strings::kNotUefiImage);
      case Reason::kUntrustedDriver: return Tell(strings::kSecureBootViolationTitle);
      case Reason::kNotProperImage: return Tell(strings::kNotProperImage);
      case Reason::kFlashFailed:
        ShowMessageBox(session(), session().String(strings::kFlashFailedTitle),
                       failure.message.empty() ? session().String(strings::kFlashFailed) : Widen(failure.message));
        return;
      case Reason::kDeclined: return;
    }
  }

  // Only what passed the checks goes to the sticks, under its own name, and over nothing the user has not agreed to.
  void Checked(const FirmwareDetails& details, Bytes file, ImageSource source) override {
    if (source != ImageSource::kDownload) return;
    CopyFileToUsb(ImageFileName(details.model, details.version), file, [this](TextView name) {
      return ShowMessageBox(session(), session().String(strings::kQikFlash),
                            Format(session().String(strings::kReplaceOnStick), name), kBoxYesNo) == kFirstButton;
    });
    // A copy may have landed in the directory on screen. Without an open drive there is no list to
    // reload.
    if (browser_.directory().drive.handle) browser_.RefreshFileList();
  }

  // For a download the text gains a first line that says so. For the other sources the path line
  // shows the directory with the name built from the image's own model and version, until Flash
  // puts the plain directory back.
  bool Confirm(const FirmwareDetails& details, ImageSource source) override {
    offered_.Show(details);
    Text text = Format(session().String(strings::kImageDetails), details.model, details.version, details.date);
    if (source == ImageSource::kDownload) {
      text.insert(0, session().String(strings::kDownloaded) + u'\n');
    } else {
      browser_.ShowOnPathLine(browser_.directory().Shown() + ImageFileName(details.model, details.version));
    }
    return ShowMessageBox(session(), session().String(strings::kUpdateQuestion), text, kBoxYesNo) == kFirstButton;
  }

  // Called from inside UpdateFirmware, so it has to draw at once: new values alone would not reach
  // the screen while the flash goes on.
  void ShowProgress(uint32_t done, uint32_t total) override {
    SetText(status_, session().String(strings::kProcessing));
    bar_.BindValue(Progress{done, total});
    bar_.view().SetVisible(true);
    Paint();
  }

  void ShowSuccess() override { ShowMessageBox(session(), Text(), session().String(strings::kFlashed)); }

  // Already while the answer to the index is shown.
  void ShowOnline() {
    if (!internet_) return;
    SetCaption(*internet_, strings::kInternetOnline);
    Paint();
  }

  void ShowBusy(bool busy) {
    SetText(status_, busy ? session().String(strings::kProcessing) : Text());
    Paint();
  }

  // Unlike a pass of the loop, this runs no handler: nothing may start while the flash part is half written.
  void Paint() const {
    CRuntime& runtime = session().runtime();
    runtime.layouts().Flush();
    runtime.renderer().Render(runtime.root());
  }

  Connection& connection_;
  // Read once for each tool. If that fails, a default value decides about the logo and the online
  // button.
  const BOARD_ITEM_CONTROL items_ = kBoardItemControl.ReadAs<BOARD_ITEM_CONTROL>().value_or(BOARD_ITEM_CONTROL{});
  // The callbacks use status_ and internet_, which are initialised later. That works because
  // OnlineUpdate only stores them until an update is fetched.
  OnlineUpdate online_{session(), connection_, [this](bool busy) { ShowBusy(busy); }, [this] { ShowOnline(); }};
  DetailsColumn running_{*this, strings::kRunningHeading, 0};
  DetailsColumn offered_{*this, strings::kFileHeading, kColumnWidth};
  FileBrowser browser_{*this,
                       {.place = kBrowser,
                        .drives = ListDrives(),
                        .label = &Drive::SizeLabel,
                        .patterns = {u".cap", u".CAP"},
                        .on_file = [this](const DrivePath& path) { OnFileSelected(path); }}};
  // Must stay above the status and the bar, which are placed in it: members are initialised in the
  // order of their declaration.
  CPageContainer& footer_ = AddFooter(kStatusWidth);
  CTextControl& status_ = Add<CTextControl>(footer_, At(0, 0, kStatusWidth, kLine));
  CProgressControl& bar_ = Add<CProgressControl>(footer_, At(0, kLine, kStatusWidth, kBarHeight));
  // Stays null on a board without online update, so it is tested before each use.
  CButtonControl* internet_ = nullptr;
};

}  // namespace

// The flag cleared here is the one EnsureNetworkStackEnabled sets before its reset. Left at one,
// it would ask for the tool again on a later boot.
void EnterQikFlash(Session& session, Connection& connection) {
  // First of all, since what follows may reset the machine, or ask for the tool anew.
  Debug("update: flash tool: %r", settings::kEnterQikUpdate.WriteIfChanged(BytesOf(uint8_t{0})));
  session.navigator().Open<FlashTool>(session, connection).Start();
}

}  // namespace vantrel::update
