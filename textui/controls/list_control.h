#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/protocols/post_services.h"
#include "textui/controls/popup_frame.h"

namespace vantrel::textui {

inline constexpr EFI_STRING_ID kSeparatorId = 0;

constexpr bool IsHidden(const LIST_ITEM& item) {
  return item.Kind == ListItemKind::kHidden || item.Kind == ListItemKind::kExitKey;
}

// Whether the item has a hot key, and `key` is that one.
bool IsHotKeyOf(const LIST_ITEM& item, const KEY_CODE_DATA& key);

struct ListItems {
  // Holds all the strings.
  EFI_HII_HANDLE handle = nullptr;
  // 0 for none.
  EFI_STRING_ID title = 0;
  EFI_STRING_ID legend = 0;
  // The hidden ones come last.
  std::vector<LIST_ITEM> items;
};

// A list to choose from, with a title bar, a legend, and a scroll bar when it is long.
class ListControl : public PopupFrame {
 public:
  explicit ListControl(TextUi& ui) : PopupFrame(ui, Layout::kPanels) {}

  // Reads the strings, sizes the box and selects the first item that can be chosen.
  void SetItems(ListItems list);
  void ReloadTitle();
  const std::vector<LIST_ITEM>& items() const { return list_.items; }

  size_t selected() const { return selected_; }
  // Does nothing for an item that cannot be chosen.
  void Select(size_t index);

  void Draw() override;
  void HandleAction(const Action& action) override;

  // Gets the item's index, and nothing at Esc. It may replace the items.
  std::function<void(std::optional<size_t> index)> on_choice;

 private:
  Text LoadString(EFI_STRING_ID id) const;
  bool CanSelect(size_t index) const;
  int shown_count() const { return static_cast<int>(texts_.size()); }
  int window_rows() const { return bounds().height - 2; }
  bool HasScrollBar() const { return shown_count() > window_rows(); }

  // To the nearest item that can be chosen, in steps of `step` and round the end.
  void MoveSelection(size_t step);
  void HandleHotKey(const KEY_CODE_DATA& key);
  void Report(std::optional<size_t> index);
  void DrawItem(size_t index, int row);
  void DrawScrollBar();

  ListItems list_;
  // Of the items that are shown.
  std::vector<Text> texts_;
  size_t selected_ = 0;
  int top_ = 0;
};

}  // namespace vantrel::textui
