#include "app/dialogs/text_input_dialog.h"

#include <algorithm>

#include "app/core/session.h"
#include "app/dialogs/dialog_parts.h"
#include "engine/engine.h"
#include "platform/result.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

class TextInputDialog final : public Dialog {
 public:
  TextInputDialog(Session& session, Text title, Text prompt, size_t longest, TextView initial,
                  std::optional<Text>& answer)
      : Dialog(session, std::move(title), {kDialogWidth, 0}) {
    auto& field = AddField(*this, {0, 0, kDialogWidth, gui::theme::kRowHeight}, gui::ValueKind::kText, longest);
    field.BindValue(Text(initial));
    EndBodyWith(*this, AddParagraph(*this, std::move(prompt)), field);

    const Action accept = [this, &field, &answer] {
      answer = field.GetEntry();
      Close();
    };
    field.on_change = [accept](const gui::ControlValue&) { accept(); };
    AddButton(strings::kOk, accept);
    AddButton(strings::kCancel, [this] { Close(); });
    Focus(&field.view());
  }
};

// A caller's string goes through one of ours, which the dialog shows.
Text DialogText(Session& session, EFI_HII_HANDLE handle, EFI_STRING_ID id, EFI_STRING_ID own) {
  if (handle) {
    engine::HiiStrings& strings = session.engine().strings;
    Text text;
    IgnoreStatus(strings.GetStringGrow(handle, id, text), "a string that cannot be read is shown empty");
    IgnoreStatus(strings.SetHiiStringPrintf(strings.own_handle(), own, u"%s", text),
                 "a string that cannot be set leaves the dialog's own text");
  }
  return session.String(own);
}

}  // namespace

std::optional<Text> AskForText(Session& session, Text title, Text prompt, size_t longest, TextView initial) {
  std::optional<Text> answer;
  Navigator& navigator = session.navigator();
  navigator.RunModal(
      navigator.Open<TextInputDialog>(session, std::move(title), std::move(prompt), longest, initial, answer));
  return answer;
}

EFI_STATUS ShowTextInputDialog(Session& session, EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID prompt,
                               char16_t* text, size_t length) {
  // Not even the terminator would fit.
  if (!text || length == 0) return EFI_INVALID_PARAMETER;
  const size_t longest = length - 1;
  const Text initial(text, std::find(text, text + longest, u'\0'));
  const auto answer = AskForText(session, DialogText(session, handle, title, strings::kEditBoxTitle),
                                 DialogText(session, handle, prompt, strings::kEditBoxPrompt), longest, initial);
  if (answer) CopyText({text, std::min(answer->size(), longest) + 1}, *answer);
  return EFI_SUCCESS;
}

}  // namespace vantrel::app
