#include "app/dialogs/list_dialog.h"

#include "app/core/session.h"
#include "app/dialogs/dialog_parts.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr int kWidth = 84 * theme::kGrid;
constexpr auto kMessage = MakeStyle(At(0, 0, kWidth, theme::kRowHeight), prop::kText.normal(theme::kMuted));

}  // namespace

ListDialog::ListDialog(Session& session, EFI_STRING_ID title, EFI_STRING_ID message, std::vector<Text> lines)
    : Dialog(session, session.String(title), {kWidth, 0}) {
  if (message != 0) SetCaption(Add<CTextControl>(body(), kMessage), message);
  auto& list =
      AddList(*this, {0, message != 0 ? theme::kRowHeight : 0, kWidth, 0}, [this](size_t row) { OnChoice(row); });
  SetRows(list, std::move(lines));
  SetBodyHeight(list.view().GetFrame().Bottom());
}

}  // namespace vantrel::app
