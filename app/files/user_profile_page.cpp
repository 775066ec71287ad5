#include "app/files/user_profile_page.h"

#include "app/core/session.h"
#include "app/dialogs/message_box.h"
#include "app/dialogs/text_input_dialog.h"
#include "app/exits/exit_actions.h"
#include "app/files/settings_text.h"
#include "app/usb/file_browser.h"
#include "gui/controls/image_button_control.h"
#include "platform/board_items.h"
#include "platform/board_settings.h"
#include "platform/format.h"
#include "platform/key_input.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr size_t kLongestName = 20;
constexpr size_t kLargestProfile = 16 * kMiB;

constexpr Size kBody{896, 488};
constexpr int kLineHeight = 3 * theme::kGrid;
constexpr int kFirmwareTop = 48;
constexpr Rect kBrowser{0, 88, kBody.width, 296};
constexpr int kHelpTop = kBrowser.Bottom() + 2 * theme::kGrid;
constexpr auto kLogo = MakeStyle(At(kBody.width - 168, 0, 168, 24), prop::kImage.normal(pictures::kBarMakerLogo));
constexpr auto kSmall = MakeStyle(prop::kFontSize(theme::kSmallSize));
constexpr auto kNote = MakeStyle(kSmall, prop::kText.normal(theme::kMuted));

EFI_STRING_ID MessageFor(ProfileResult result) {
  switch (result) {
    case ProfileResult::kLoaded: return strings::kProfileLoaded;
    case ProfileResult::kDamaged: return strings::kProfileDamaged;
    case ProfileResult::kOtherPlatform: return strings::kProfileOtherPlatform;
    case ProfileResult::kOtherCpuFamily: return strings::kProfileOtherCpuFamily;
    case ProfileResult::kOtherVersion: return strings::kProfileOtherVersion;
  }
  return strings::kProfileUnknownError;
}

class UserProfilePage final : public Dialog {
 public:
  UserProfilePage(Session& session, std::vector<Drive> drives, USER_PROFILE_CALLBACK callback)
      : Dialog(session, session.String(strings::kProfileTitle), kBody),
        callback_(callback),
        browser_(*this, {.place = kBrowser,
                         .drives = std::move(drives),
                         .patterns = {u".cmo", u".CMO"},
                         .on_file = [this](const DrivePath& file) { LoadProfile(file); }}) {
    AddHeader();
    SetCaption(Add<CTextControl>(body(), kSmall, At(0, kHelpTop, kBody.width, kLineHeight)),
               strings::kProfileHelpTitle);
    const int keys_top = kHelpTop + kLineHeight;
    SetCaption(Add<CTextControl>(body(), kNote, At(0, keys_top, kBody.width, kBody.height - keys_top)),
               strings::kProfileHelp);
    AddButton(strings::kProfileExit, [this] { OnBack(); });
    Focus(&browser_.file_list());
  }

  void OnBack() override {
    const Text question = session().String(strings::kProfileExitQuestion);
    if (ShowMessageBox(session(), question, Text(), kBoxYesNo) == kFirstButton) Close();
  }

  bool OnKey(const KEY_CODE_DATA& key) override {
    if (key.ScanCode != SCAN_F2) return false;
    if (key.KeyShiftState & kEitherControl) {
      SaveSettingsText();
    } else {
      SaveProfile();
    }
    browser_.RefreshFileList();
    return true;
  }

 private:
  void AddHeader() {
    SetCaption(Add<CTextControl>(body(), kNote, At(0, 0, kBody.width - 184, kFirmwareTop)),
               strings::kProfileDescription);
    if (!kBoardItemControl.ReadAs<BOARD_ITEM_CONTROL>().value_or(BOARD_ITEM_CONTROL{}).HideMakerLogo) {
      Add<CImageButtonControl>(body(), kLogo);
    }
    const Text facts[] = {
        session().String(strings::kModelLabel) + Widen(settings::kBoardModel),
        session().String(strings::kVersionLabel) + Format(u"%04d", settings::kFirmwareVersion),
        session().String(strings::kDateLabel) + Widen(settings::kFirmwareDate),
    };
    constexpr int kColumn = 232;
    int left = 0;
    for (const Text& fact : facts) {
      SetText(Add<CTextControl>(body(), kSmall, At(left, kFirmwareTop, kColumn, kLineHeight)), fact);
      left += kColumn;
    }
  }

  uint8_t Tell(EFI_STRING_ID message, uint8_t type = kBoxOk) const {
    return ShowMessageBox(session(), strings::kProfileTitle, message, type);
  }

  void LoadProfile(const DrivePath& file) {
    if (Tell(strings::kProfileLoadQuestion, kBoxYesNo) != kFirstButton) return;
    auto profile = ReadWholeFile(file, kLargestProfile);
    if (!profile || profile->size() == 0) {
      Tell(strings::kProfileReadFailed);
      return;
    }
    size_t size = profile->size();
    void* data = profile->data();
    const ProfileResult result = callback_ ? callback_(ProfileMode::kImport, &size, &data) : ProfileResult{1};
    if (result == ProfileResult::kLoaded) ShowReplacedValues(session());
    Tell(MessageFor(result));
  }

  void SaveProfile() {
    const auto file = AskForFile(strings::kProfileSaveQuestion, u".CMO");
    if (!file) return;
    size_t size = 0;
    void* data = nullptr;
    if (callback_) callback_(ProfileMode::kExport, &size, &data);
    Save(*file, data ? Bytes(static_cast<const uint8_t*>(data), size) : Bytes());
  }

  void SaveSettingsText() {
    const auto file = AskForFile(strings::kSettingsSaveQuestion, u"_setting.txt");
    if (!file) return;
    const Text text = BuildSettingsText(session().engine());
    Save(*file, ElementBytes(text));
  }

  std::optional<DrivePath> AskForFile(EFI_STRING_ID prompt, TextView suffix) const {
    const auto name =
        AskForText(session(), session().String(strings::kProfileTitle), session().String(prompt), kLongestName);
    if (!name || name->empty()) return std::nullopt;
    if (IsPlainFileName(*name)) return browser_.directory().With(*name + Text(suffix));
    Tell(strings::kInvalidFileName);
    return std::nullopt;
  }

  void Save(const DrivePath& file, Bytes content) const {
    const WriteOutcome outcome = content.empty() ? WriteOutcome::kNotWritten : WriteWholeFile(file, content);
    if (outcome != WriteOutcome::kWritten) {
      Tell(outcome == WriteOutcome::kNotCreated       ? strings::kNtfsUnsupported
           : outcome == WriteOutcome::kWriteProtected ? strings::kUsbWriteProtected
                                                      : strings::kProfileSaveFailed);
      return;
    }
    ShowMessageBox(session(), session().String(strings::kProfileSavedTitle),
                   Format(session().String(strings::kProfileSavedAs), file.Shown()));
  }

  const USER_PROFILE_CALLBACK callback_;
  FileBrowser browser_;
};

}  // namespace

bool RunUserProfilePage(Session& session, USER_PROFILE_CALLBACK callback) {
  std::vector<Drive> drives = ListUsbDrives();
  if (drives.empty()) return false;
  Navigator& navigator = session.navigator();
  navigator.RunModal(navigator.Open<UserProfilePage>(session, std::move(drives), callback));
  return true;
}

}  // namespace vantrel::app
