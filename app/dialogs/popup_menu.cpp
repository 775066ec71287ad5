#include "app/dialogs/popup_menu.h"

#include "app/core/session.h"
#include "app/dialogs/dialog_parts.h"
#include "app/dialogs/message_box.h"
#include "engine/engine.h"
#include "gui/controls/option_item_control.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

// String 1 of every package is the name of its language, and never an entry.
constexpr EFI_STRING_ID kLanguageNameId = 1;
constexpr EFI_STRING_ID kSeparatorId = 0;

class PopupMenu final : public Dialog {
 public:
  PopupMenu(Session& session, Text title, Text help, std::vector<MenuRow> rows, Result<size_t>& choice)
      : Dialog(session, std::move(title), {kDialogWidth, 0}), rows_(std::move(rows)), choice_(choice) {
    auto& list = AddList(*this, {0, 0, kDialogWidth, 0}, [this](size_t row) { Choose(row); });
    // A boot option's description may run to hundreds of characters.
    list.ApplyProperties(gui::MakeStyle(gui::prop::kOneLineRows(true)));
    std::vector<Text> texts;
    for (const MenuRow& row : rows_) texts.push_back(row.text);
    SetRows(list, std::move(texts));
    for (int row = 0; row < list.GetRowCount(); ++row) {
      if (!rows_[row].enabled) list.GetRow(row).SetEnableState(gui::EnableState::kDisabled);
    }
    EndBodyWith(*this, AddParagraph(*this, std::move(help)), list);

    AddButton(strings::kOk, [this, &list] { Choose(list.GetCurrentIndex()); });
    AddButton(strings::kCancel, [this] { End(EFI_UNSUPPORTED); });
    Focus(&list.view());
  }

  void OnBack() override { End(EFI_ABORTED); }

 private:
  void Choose(size_t row) {
    if (rows_[row].enabled) End(row);
  }

  void End(Result<size_t> choice) {
    choice_ = choice;
    Close();
  }

  const std::vector<MenuRow> rows_;
  Result<size_t>& choice_;
};

}  // namespace

Result<size_t> RunPopupMenu(Session& session, Text title, Text help, std::vector<MenuRow> rows) {
  Result<size_t> choice = EFI_UNSUPPORTED;
  if (rows.empty()) {
    ShowMessageBox(session, strings::kErrorTitle, strings::kNoValidFile);
    return choice;
  }
  Navigator& navigator = session.navigator();
  navigator.RunModal(navigator.Open<PopupMenu>(session, std::move(title), std::move(help), std::move(rows), choice));
  return choice;
}

Result<size_t> ShowPopupMenu(Session& session, EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID help,
                             std::span<LIST_ITEM> items) {
  if (!handle) handle = session.engine().strings.own_handle();
  std::vector<MenuRow> rows;
  std::vector<size_t> item_of_row;
  for (size_t index = 0; index < items.size(); ++index) {
    LIST_ITEM& item = items[index];
    if (item.StringId == kLanguageNameId) item.Kind = ListItemKind::kHidden;
    if (item.Kind == ListItemKind::kHidden || item.Kind == ListItemKind::kExitKey) continue;
    const bool blank = item.StringId == kSeparatorId || item.StringId == engine::kInvalidStringId;
    rows.push_back({session.String(handle, item.StringId), !blank && item.Kind != ListItemKind::kDisabled});
    item_of_row.push_back(index);
  }
  auto choice = RunPopupMenu(session, session.String(handle, title), session.String(handle, help), std::move(rows));
  if (choice) *choice = item_of_row[*choice];
  return choice;
}

}  // namespace vantrel::app
