#include "app/dialogs/message_box.h"

#include <algorithm>

#include "app/core/session.h"
#include "app/dialogs/dialog_parts.h"
#include "platform/debug.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

// However much a driver has to say, the buttons stay on the screen.
constexpr int kTallestMessage = 70 * gui::theme::kGrid;

class MessageBox final : public Dialog {
 public:
  MessageBox(Session& session, Text title, Text message, uint8_t type, uint8_t& answer)
      : Dialog(session, std::move(title), {kDialogWidth, 0}) {
    const int height = AddParagraph(*this, std::move(message)).view().GetHeight();
    body().view().SetClipChildren(true);
    SetBodyHeight(std::min(height, session.runtime().ScaleY(kTallestMessage)));

    AddButton(type == kBoxYesNo ? strings::kYes : strings::kOk, [this, &answer] {
      answer = kFirstButton;
      Close();
    });
    if (type != kBoxOk) AddButton(type == kBoxYesNo ? strings::kNo : strings::kCancel, [this] { Close(); });
  }
};

}  // namespace

uint8_t ShowMessageBox(Session& session, Text title, Text message, uint8_t type) {
  uint8_t answer = kSecondButton;
  Navigator& navigator = session.navigator();
  navigator.RunModal(navigator.Open<MessageBox>(session, std::move(title), std::move(message), type, answer));
  return answer;
}

uint8_t ShowMessageBox(Session& session, EFI_STRING_ID title, EFI_STRING_ID message, uint8_t type) {
  // Only our own texts go to the log: another driver's message may hold what it shows to the user alone.
  Text text = session.String(message);
  Debug("setup: message %s", text);
  return ShowMessageBox(session, session.String(title), std::move(text), type);
}

}  // namespace vantrel::app
