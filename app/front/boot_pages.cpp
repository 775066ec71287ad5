#include "app/front/boot_pages.h"

#include <algorithm>

#include "app/core/session.h"
#include "app/dialogs/confirm_dialog.h"
#include "app/dialogs/list_dialog.h"
#include "app/dialogs/message_box.h"
#include "app/front/front_page.h"
#include "app/front/front_style.h"
#include "app/front/reorder_list.h"
#include "boot/boot.h"
#include "engine/defaults/save_orders.h"
#include "engine/engine.h"
#include "gui/containers/vertical_list_container.h"
#include "platform/board_items.h"
#include "platform/debug.h"
#include "platform/result.h"
#include "platform/uefi/legacy_bios.h"
#include "resources/picture_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

// Rows are named and booted by one numbering, which is that of the order in setup.
constexpr auto kNumbering = boot::EntryOrder::kSetup;

constexpr int kListLeft = kFrontMargin + 24 * theme::kGrid;
constexpr int kListWidth = kFrontMargin + kFrontWidth - kListLeft;
constexpr int kRowTextX = 7 * theme::kGrid;
constexpr Rect kRowIcon{2 * theme::kGrid, 12, theme::kIconSize, theme::kIconSize};

constexpr auto kBack = At(kFrontMargin, 184, 20 * theme::kGrid, 6 * theme::kGrid);
constexpr auto kList = MakeStyle(At(kListLeft, 184, kListWidth, 496), prop::kSpacing(theme::kGrid));
constexpr auto kRow = MakeStyle(At(0, 0, kListWidth - 2 * theme::kGrid, 6 * theme::kGrid), prop::kTextX(kRowTextX),
                                prop::kFillColour.normal(theme::kPanel));

}  // namespace

Picture GetBootOptionIcon(const boot::BootOption& option) {
  if (const auto type = option.BbsDeviceType()) {
    switch (static_cast<BbsDeviceType>(*type)) {
      case BbsDeviceType::kFloppy: return pictures::kDevicesFloppy;
      case BbsDeviceType::kCdRom: return pictures::kDevicesDisc;
      case BbsDeviceType::kUsb: return pictures::kDevicesUsb;
      default: return pictures::kDevicesDisk;
    }
  }
  const auto nodes = option.path.Nodes();
  return !nodes.empty() && nodes.front().kind == DeviceNodeKind::kCdRom ? pictures::kDevicesDisc
                                                                        : pictures::kDevicesDisk;
}

namespace {

CButtonControl& AddRow(CControl& list, const boot::BootOption& option, const Text& name) {
  auto& row = Add<CButtonControl>(list, kRow);
  AddIcon(row, GetBootOptionIcon(option), kRowIcon);
  SetOneLineText(row, name);
  return row;
}

void BootEntry(Session& session, size_t index) {
  if (session.engine().state.stay_in_setup) return;
  session.RunOutside([&] {
    IgnoreStatus(session.boot().launcher.LaunchBootEntry(index, kNumbering),
                 "an entry that does not start returns to setup");
  });
}

class BootPage : public Page {
 protected:
  BootPage(Session& session, EFI_STRING_ID title, EFI_STRING_ID hint) : Page(session) {
    AddFrontHeading(*this, title, hint);
    auto& back = Add<CButtonControl>(root(), kBack);
    SetCaption(back, strings::kFrontBack);
    back.on_activate = [this] { OnBack(); };
  }
};

class BootOrderPage final : public BootPage {
 public:
  explicit BootOrderPage(Session& session)
      : BootPage(session, strings::kBootPageTitle, strings::kBootOrderHint),
        rows_(*this, kList, [&options = session.boot().options](CControl& list, uint16_t number) -> CControl& {
          const boot::BootOption& option = *options.FindBootOption(number);
          return AddRow(list, option, option.name);
        }) {}

  void FillBootOrderList() {
    stored_ = engine::ParseOrder(engine::kBootOrder.Read().value_or(Buffer()));
    ItemOrder shown;
    for (const uint16_t number : stored_) {
      const boot::BootOption* option = session().boot().options.FindBootOption(number);
      if (option && !option->hidden() && std::ranges::count(shown, number) == 0) shown.push_back(number);
    }
    rows_.SetOrder(std::move(shown));
  }

  bool OnKey(const KEY_CODE_DATA& key) override { return rows_.OnKey(key); }

  void OnBack() override {
    ShowConfirmDialog(session(), engine::kConfirmSaveAndExit, [this] {
      if (EFI_ERROR(StoreOrder())) {
        ShowMessageBox(session(), strings::kErrorTitle, strings::kSaveFailed);
        return;
      }
      ShowFrontPage(session());
    });
  }

 private:
  // The rows share out the places that they had, and the options without a row keep theirs.
  engine::Order PendingOrder() const {
    const ItemOrder& rows = rows_.order();
    engine::Order order = stored_;
    auto next = rows.begin();
    for (uint16_t& number : order) {
      if (next != rows.end() && std::ranges::count(rows, number) != 0) number = *next++;
    }
    return order;
  }

  EFI_STATUS StoreOrder() {
    const engine::Order order = PendingOrder();
    if (order == stored_) return EFI_SUCCESS;
    RETURN_IF_ERROR(engine::kBootOrder.Write(ElementBytes(order)));
    // Otherwise the next save would put the old order back.
    session().engine().values.RefreshStoredValue(engine::kBootOrderVariable);
    return SaveLegacyOrder(session().engine());
  }

  engine::Order stored_;
  ReorderList rows_;
};

class BootOverridePage final : public BootPage {
 public:
  explicit BootOverridePage(Session& session)
      : BootPage(session, strings::kBootOverrideTitle, strings::kBootOverrideHint),
        list_(Add<CVerticalListContainer>(root(), kList)) {}

  void Fill() {
    const auto batch = session().runtime().BatchLayout();
    for (CView& row : list_.GetInnerView()->Children()) row.RemoveFromParent();
    const auto entries = ListBootEntries(session().boot(), kNumbering);
    for (size_t index = 0; index < entries.size(); ++index) {
      const boot::BootEntry& entry = entries[index];
      if (entry.option->hidden()) continue;
      AddRow(list_, *entry.option, entry.name()).on_activate = [this, index] { BootEntry(session(), index); };
    }
  }

  void OnBack() override {
    ShowConfirmDialog(session(), engine::kConfirmSaveAndExit, [this] { ShowFrontPage(session()); });
  }

 private:
  CVerticalListContainer& list_;
};

class BootMenuPopup final : public ListDialog {
 public:
  BootMenuPopup(Session& session, std::vector<Text> names, std::vector<size_t> entries)
      : ListDialog(session, strings::kBootMenuTitle, 0, std::move(names)), entries_(std::move(entries)) {
    AddButton(strings::kCancel, [this] { Close(); });
  }

 private:
  void OnChoice(size_t row) override {
    Close();
    BootEntry(session(), entries_[row]);
  }

  const std::vector<size_t> entries_;
};

}  // namespace

void ShowBootOrderPage(Session& session) {
  auto& page = session.Get<BootOrderPage>();
  page.FillBootOrderList();
  session.navigator().ShowPage(page);
  Debug("setup: boot order page");
}

void ShowBootOverridePage(Session& session) {
  auto& page = session.Get<BootOverridePage>();
  page.Fill();
  session.navigator().ShowPage(page);
  Debug("setup: boot override page");
}

void BootMenuHotKey(Session& session) {
  const auto items = kBoardItemControl.ReadAs<BOARD_ITEM_CONTROL>();
  if (items && items->EasyModeBootMenu != 0 && session.navigator().CurrentMode() == SetupMode::kEasy) {
    ShowBootMenuPopup(session);
  }
}

void ShowBootMenuPopup(Session& session) {
  const auto entries = ListBootEntries(session.boot(), kNumbering);
  std::vector<Text> names;
  std::vector<size_t> enabled;
  for (size_t index = 0; index < entries.size(); ++index) {
    if (entries[index].option->hidden()) continue;
    if (IsBootEntryDisabled(session.boot(), index, kNumbering, boot::JudgedBy::kSetupValues)) continue;
    names.push_back(entries[index].name());
    enabled.push_back(index);
  }
  if (names.empty()) {
    ShowMessageBox(session, strings::kBootMenuTitle, strings::kNoBootableDevices);
    return;
  }
  session.navigator().Open<BootMenuPopup>(session, std::move(names), std::move(enabled));
}

}  // namespace vantrel::app
