#include "app/dialogs/confirm_dialog.h"

#include "app/core/session.h"
#include "app/dialogs/dialog_parts.h"
#include "platform/debug.h"

namespace vantrel::app {
namespace {

class ConfirmDialog final : public Dialog {
 public:
  ConfirmDialog(Session& session, engine::Confirmation texts, Action on_ok, Action on_cancel)
      : Dialog(session, session.String(texts.title), {kDialogWidth, 0}), on_cancel_(std::move(on_cancel)) {
    // The questions are setup's own texts.
    Debug("setup: question %s", session.String(texts.message));
    SetBodyHeight(AddParagraph(*this, session.String(texts.message)).view().GetHeight());
    AddButton(strings::kOk, [this, on_ok = std::move(on_ok)] { Answer(on_ok); });
    AddButton(strings::kCancel, [this] { OnBack(); });
  }

  void OnBack() override { Answer(on_cancel_); }

 private:
  void Answer(const Action& action) {
    Close();
    if (action) action();
  }

  const Action on_cancel_;
};

}  // namespace

void ShowConfirmDialog(Session& session, engine::Confirmation question, Action on_ok, Action on_cancel) {
  session.navigator().Open<ConfirmDialog>(session, question, std::move(on_ok), std::move(on_cancel));
}

}  // namespace vantrel::app
