#include "app/dialogs/password_dialog.h"

#include "app/core/session.h"
#include "app/dialogs/dialog_parts.h"
#include "app/dialogs/message_box.h"
#include "app/dialogs/password_change.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;
using Verdict = PasswordChange::Verdict;

constexpr int kLabelHeight = 3 * theme::kGrid;
constexpr int kRowGap = 2 * theme::kGrid;
constexpr int kRowPitch = kLabelHeight + theme::kRowHeight + kRowGap;
constexpr int kWidth = 50 * theme::kGrid;
constexpr auto kLabel = MakeStyle(prop::kFontSize(theme::kSmallSize), prop::kText.normal(theme::kMuted));

// Only what the prompt at POST can take again.
bool IsPostPasswordCharacter(char16_t character) { return character >= u' ' && character <= u'~'; }

class PasswordDialog final : public Dialog {
 public:
  PasswordDialog(Session& session, std::shared_ptr<engine::Control> question)
      : Dialog(session, session.String(strings::kEnterPassword), {kWidth, 0}),
        question_(std::move(question)),
        change_(session.boot(), *question_),
        current_(change_.IsPasswordInstalled() ? &AddRow(strings::kEnterCurrentPassword) : nullptr),
        fresh_(AddRow(strings::kCreateNewPassword)),
        confirmation_(AddRow(strings::kConfirmNewPassword)) {
    SetBodyHeight(confirmation_.view().GetFrame().Bottom());
    AddButton(strings::kOk, [this] { Submit(); });
    AddButton(strings::kCancel, [this] { OnBack(); });
    Focus(&fields_.front()->view());
  }

  void OnBack() override {
    ClearPasswordFields();
    Close();
  }

 private:
  CEditControl& AddRow(EFI_STRING_ID label) {
    const int top = static_cast<int>(fields_.size()) * kRowPitch;
    SetCaption(Add<CTextControl>(body(), kLabel, At(0, top, kWidth, kLabelHeight)), label);
    auto& field =
        AddField(*this, {0, top + kLabelHeight, kWidth, theme::kRowHeight}, ValueKind::kPassword, change_.longest());
    field.accepts_password_character = IsPostPasswordCharacter;
    // The dialog reads the entries itself, but a field with a listener is one that the pointer shows as clickable, as
    // every field is.
    field.on_change = [](const ControlValue&) {};
    fields_.push_back(&field);
    return field;
  }

  void ClearPasswordFields() {
    for (CEditControl* field : fields_) field->BindValue(Text());
  }

  void Submit() {
    const TextView current = current_ ? TextView(current_->GetEntry()) : TextView();
    const Verdict verdict = change_.Check(current, fresh_.GetEntry(), confirmation_.GetEntry());
    if (verdict == Verdict::kAccepted) return Commit(fresh_.GetEntry());

    ClearPasswordFields();
    Focus(&fields_.front()->view());
    if (verdict == Verdict::kClear) {
      if (Agrees(strings::kWarningTitle, strings::kClearOldPassword)) Commit({});
      return;
    }
    const auto reason = verdict == Verdict::kInvalid ? strings::kInvalidPassword : strings::kInvalidCurrentPassword;
    if (!Agrees(strings::kErrorTitle, reason)) Close();
  }

  bool Agrees(EFI_STRING_ID title, EFI_STRING_ID question) const {
    return ShowMessageBox(session(), title, question, kBoxOkCancel) == kFirstButton;
  }

  void Commit(TextView password) {
    const EFI_STATUS status = change_.CommitPassword(password);
    ClearPasswordFields();
    Close();
    if (EFI_ERROR(status)) ShowMessageBox(session(), strings::kErrorTitle, strings::kPasswordNotChanged);
  }

  const std::shared_ptr<engine::Control> question_;
  const PasswordChange change_;
  std::vector<CEditControl*> fields_;
  // Null when there is no password yet.
  CEditControl* const current_;
  CEditControl& fresh_;
  CEditControl& confirmation_;
};

}  // namespace

void OpenPasswordDialog(Session& session, std::shared_ptr<engine::Control> question) {
  Navigator& navigator = session.navigator();
  navigator.RunModal(navigator.Open<PasswordDialog>(session, std::move(question)));
}

}  // namespace vantrel::app
