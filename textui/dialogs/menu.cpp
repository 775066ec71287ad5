#include "textui/dialogs/menu.h"

#include <algorithm>

#include "textui/controls/list_control.h"
#include "textui/text_ui.h"

namespace vantrel::textui {
namespace {

// An entry with this string is hidden, whatever kind it says it is.
constexpr EFI_STRING_ID kHiddenEntryId = 1;

bool IsExitKey(const LIST_ITEM& item) { return item.Kind == ListItemKind::kExitKey; }

bool SameEntry(const LIST_ITEM& a, const LIST_ITEM& b) {
  return a.StringId == b.StringId && a.Kind == b.Kind && a.Callback == b.Callback && a.HotKey == b.HotKey;
}

class TextMenu {
 public:
  TextMenu(TextUi& ui, ListItems texts, POST_MENU menu) : ui_(ui), texts_(std::move(texts)), menu_(menu), list_(ui) {
    list_.on_choice = [this](std::optional<size_t> index) {
      if (index) OnTextMenuItemChosen(*index);
    };
    RefreshTextMenu();
  }

  EFI_STATUS Run(uint16_t& selection) {
    if (origins_.empty() || IsHidden(list_.items().front())) return EFI_UNSUPPORTED;
    list_.Select(std::ranges::find(origins_, selection) - origins_.begin());
    ActionObject input(ui_);
    const OpenPopup open(ui_.popups, list_);
    while (!result_) {
      const Action action = input.WaitForKey();
      // Callbacks may read it.
      ReportSelection(selection);
      HandleAction(action);
      ReportSelection(selection);
    }
    return *result_;
  }

 private:
  void ReportSelection(uint16_t& selection) const {
    if (!origins_.empty()) selection = origins_[list_.selected()];
  }

  void HandleAction(const Action& action) {
    list_.HandleAction(action);
    const auto is_pressed = [&](const LIST_ITEM& item) { return IsExitKey(item) && IsHotKeyOf(item, action.key); };
    const bool escapes = action.code == KeyAction::kEscape && std::ranges::none_of(list_.items(), IsExitKey);
    if (escapes || std::ranges::any_of(list_.items(), is_pressed)) result_ = EFI_ABORTED;
    if (action.code == KeyAction::kSelect) list_.ReloadTitle();
  }

  void OnTextMenuItemChosen(size_t position) {
    const LIST_ITEM& item = list_.items()[position];
    if (!item.Callback) {
      result_ = EFI_SUCCESS;
      return;
    }
    uint16_t index = origins_[position];
    item.Callback(menu_.Items[index].UserData, &menu_, &index, nullptr);
    if (!RefreshTextMenu()) return;
    // The entry under the cursor decides what follows the change. The list has stepped off a disabled one already; a
    // hidden one is under the cursor only when nothing is shown, and then only one that does something keeps it open.
    const auto& items = list_.items();
    if (items.empty()) {
      result_ = EFI_SUCCESS;
      return;
    }
    const LIST_ITEM& selected = items[list_.selected()];
    if (selected.Kind == ListItemKind::kDisabled) list_.HandleAction({.code = KeyAction::kDown});
    if (IsHidden(selected) && !selected.Callback) result_ = EFI_SUCCESS;
  }

  // Hands the list the caller's entries, the hidden ones last. False when it had just these already.
  bool RefreshTextMenu() {
    ListItems wanted = texts_;
    origins_.clear();
    for (const bool hidden : {false, true}) {
      for (uint16_t i = 0; menu_.Items && i < menu_.ItemCount; ++i) {
        LIST_ITEM item = menu_.Items[i];
        if (item.StringId == kHiddenEntryId) item.Kind = ListItemKind::kHidden;
        if (IsHidden(item) != hidden) continue;
        wanted.items.push_back(item);
        origins_.push_back(i);
      }
    }
    if (std::ranges::equal(wanted.items, list_.items(), SameEntry)) return false;
    list_.SetItems(std::move(wanted));
    return true;
  }

  TextUi& ui_;
  const ListItems texts_;
  POST_MENU menu_;
  ListControl list_;
  // For each item of the list, its index in the caller's array.
  std::vector<uint16_t> origins_;
  std::optional<EFI_STATUS> result_;
};

}  // namespace

EFI_STATUS TextShowMenu(TextUi& ui, EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID legend, LIST_ITEM* items,
                        uint16_t item_count, uint16_t* selection) {
  if (!items || !selection) return EFI_INVALID_PARAMETER;
  // The menu covers the logo, which the operating system must not take as still shown.
  ui.boot_graphics.InvalidateBootGraphicsTable();
  TextMenu menu(ui, {handle ? handle : ui.engine.strings.own_handle(), title, legend}, {items, item_count});
  return menu.Run(*selection);
}

}  // namespace vantrel::textui
