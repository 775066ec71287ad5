#include "tests/support/post_client.h"

#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "platform/debug.h"
#include "platform/protocol.h"
#include "platform/protocols/ui_delegate.h"
#include "platform/result.h"
#include "platform/uefi/text_output.h"
#include "resources/string_ids.h"

namespace vantrel {
namespace {

constexpr size_t kFrameMicroseconds = 20'000;

// A delegate that learns where the driver keeps its state, and then declines, so that the built-in dialogs run.
struct Onlooker {
  Onlooker() {
    instance = this;
    table.SetData = SetData;
    table.SetContext = SetContext;
    EFI_HANDLE handle = nullptr;
    const EFI_STATUS status =
        BootServices().InstallProtocolInterface(&handle, &UI_DELEGATE_PROTOCOL::kGuid, EFI_NATIVE_INTERFACE, &table);
    if (EFI_ERROR(status)) Debug("client: install the onlooker: %r", status);
  }

  static EFI_STATUS EFIAPI SetContext(EFI_HANDLE, EFI_SYSTEM_TABLE*) { return EFI_SUCCESS; }
  static EFI_STATUS EFIAPI SetData(DelegateData id, bool, void* pointer, void* pointer2) {
    if (id == DelegateData::kHiiHandle) instance->strings = *static_cast<EFI_HII_HANDLE*>(pointer);
    if (id == DelegateData::kPostStatus) instance->post = static_cast<engine::POST_STATUS*>(pointer2);
    return EFI_UNSUPPORTED;
  }

  static inline Onlooker* instance = nullptr;
  UI_DELEGATE_PROTOCOL table{};
  EFI_HII_HANDLE strings = nullptr;
  engine::POST_STATUS* post = nullptr;
};

class PostClient {
 public:
  PostClient(POST_SERVICES_PROTOCOL& post, Onlooker& onlooker) : post_(post), onlooker_(onlooker) {}

  void UseLogoScreen() {
    Debug("client: init progress bar: %r", post_.PostInitProgressBar(100, 700, 800, 12, 4));
    Debug("client: advance progress bar: %r", post_.PostAdvanceProgressBar());
    Debug("client: draw text: %r",
          post_.PostDrawText(u"Test client", 0, 0, ImagePlacement::kCenterTop, {255, 255, 255}, {}));
    Debug("client: switch screen: %r", post_.PostSwitchToPostScreen());
    Debug("client: status: %d", post_.GetPostStatus());
  }

  void PrintMessages() {
    uint8_t attribute = 0;
    IgnoreStatus(post_.PostSetAttribute(EFI_GREEN), "the client's steps are checked by what the screen shows");
    IgnoreStatus(post_.PostGetAttribute(&attribute), "the client's steps are checked by what the screen shows");
    Debug("client: attribute: %d", attribute);
    Debug("client: print: %r", post_.PostPrintMessage(u"The test client calls every POST service."));
    size_t column = 0;
    size_t row = 0;
    IgnoreStatus(post_.PostSetCursor(2, 14), "the client's steps are checked by what the screen shows");
    Debug("client: continue: %r", post_.PostPrintMessageEx(u"Here.", kPostMessageContinue));
    IgnoreStatus(post_.PostGetCursor(&column, &row), "the client's steps are checked by what the screen shows");
    Debug("client: cursor: %d %d", column, row);
  }

  void ShowMessageBoxes() {
    uint8_t button = 0;
    Debug("client: opening message box");
    EFI_STATUS status = post_.PostShowMessageBox(
        u"Memory", u"The memory has changed since the last start.\r\nTest it now?", kBoxYesNo, &button);
    Debug("client: message box: %r %d", status, button);

    constexpr uint32_t kRed = 4;
    constexpr EFI_STRING_ID kButtons[] = {strings::kYes, strings::kNo, strings::kCancel};
    constexpr KEY_SPEC kExitKey{SCAN_F1};
    KEY_SPEC key{};
    Debug("client: opening extended box");
    status = post_.PostShowMessageBoxEx(u"Warning", u"The processor fan stands still. Go on?", nullptr, kRed,
                                        kBoxCustomButtons, kButtons, std::size(kButtons), &kExitKey, 1, &button, &key);
    Debug("client: extended box: %r %d", status, key.ScanCode);
  }

  void ShowProgress() {
    void* popup = nullptr;
    KEY_SPEC key{};
    IgnoreStatus(
        post_.PostShowProgressPopup(ProgressAction::kOpen, u"Memory test", u"Writing patterns to the first module",
                                    u"Any key stops", 0, &popup, nullptr),
        "the client's steps are checked by what the screen shows");
    Debug("client: opening progress");
    for (size_t percent = 0; key == KEY_SPEC{}; percent = std::min<size_t>(percent + 4, 60)) {
      IgnoreStatus(
          post_.PostShowProgressPopup(ProgressAction::kUpdate, nullptr, nullptr, nullptr, percent, &popup, &key),
          "the client's steps are checked by what the screen shows");
      IgnoreStatus(BootServices().Stall(kFrameMicroseconds), "a stall only paces the popup");
    }
    Debug("client: progress: %r",
          post_.PostShowProgressPopup(ProgressAction::kClose, nullptr, nullptr, nullptr, 0, &popup, nullptr));
  }

  void ShowMenu() {
    std::vector<LIST_ITEM> items(30);
    for (size_t i = 0; i < items.size(); ++i) {
      if (i % 10 != 5) items[i].StringId = AddString(Format(u"Drive on port %d", i));
    }
    items[2].Kind = ListItemKind::kDisabled;
    uint16_t selection = 1;
    // As the handshake does, which the menu waits for.
    onlooker_.post->Status = engine::PostStatus::kOptionsLoaded;
    const EFI_STRING_ID title = AddString(u"Choose a drive");
    const EFI_STRING_ID legend = AddString(u"Arrows move\nEnter chooses, Esc leaves");
    Debug("client: opening menu");
    const EFI_STATUS status =
        post_.PostShowMenu(onlooker_.strings, title, legend, items.data(), items.size(), &selection);
    Debug("client: menu: %r %d", status, selection);
  }

  void ShowTextBox() {
    char16_t name[17] = u"guest";
    char16_t pin[7] = u"";
    TEXT_BOX_FIELD fields[] = {{AddString(u"Name"), std::size(name) - 1, TextFilter::kAny, false, name},
                               {AddString(u"PIN"), std::size(pin) - 1, TextFilter::kDigits, true, pin}};
    const EFI_STRING_ID title = AddString(u"Sign in");
    Debug("client: opening text box");
    const EFI_STATUS status = post_.PostShowTextBox(onlooker_.strings, title, fields, std::size(fields), nullptr);
    Debug("client: text box: %r %s %s", status, name, pin);
  }

  void ShowInfoBox() {
    EFI_EVENT timer = nullptr;
    Debug("client: info box: %r", post_.PostShowInfoBox(u"Done", u"This box goes away in two seconds.", 2, &timer));
  }

 private:
  EFI_STRING_ID AddString(const Text& text) {
    IgnoreStatus(hii_.LocateHiiProtocols(),
                 "without the protocols the strings are missing, which the checks of the screen find");
    return engine::HiiStrings(hii_).AddStringAllLanguages(onlooker_.strings, text);
  }

  POST_SERVICES_PROTOCOL& post_;
  Onlooker& onlooker_;
  engine::HiiProtocols hii_;
};

}  // namespace

void RunPostClient(board::Board& board) {
  auto* post = LocateProtocol<POST_SERVICES_PROTOCOL>();
  if (!post) return Debug("client: no POST services");
  PostClient client(*post, board.Add<Onlooker>());
  client.UseLogoScreen();
  client.PrintMessages();
  client.ShowMessageBoxes();
  client.ShowProgress();
  client.ShowMenu();
  client.ShowTextBox();
  client.ShowInfoBox();
}

}  // namespace vantrel
