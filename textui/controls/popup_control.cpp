/*
 * Builds message boxes with buttons, a progress bar or neither, and runs them until the user
 * answers. The constructor settles kind, colours, title and buttons before SetMessage, which
 * measures them all to size the box. The message itself is wrapped and drawn by a memo inside the
 * box. Keys reach HandleAction, which moves the selection or calls `on_button`; RunMessagePopup
 * waits for that call and returns the button.
 */
#include "textui/controls/popup_control.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/result.h"
#include "resources/string_ids.h"
#include "textui/text_ui.h"

namespace vantrel::textui {
namespace {

constexpr int kMaxWidth = 45;
// The borders, and a blank row above and below the message.
constexpr int kRowsAroundMessage = 4;
// A separator, and the buttons or the bar.
constexpr int kFooterRows = 2;
// The longest label of the two buttons of Ok/Cancel and Yes/No.
constexpr int kPairLabelWidth = 10;
constexpr int kFullPercent = 100;
// Room for "100%" on the separator, and for a bar in which progress shows.
constexpr int kMinProgressWidth = 12;

constexpr uint8_t AttributeOf(uint8_t color_kind) {
  constexpr uint8_t kUsual = TextAttribute(EFI_WHITE, EFI_BLUE);
  constexpr std::array kAttributes{kUsual,
                                   TextAttribute(EFI_BLUE, EFI_LIGHTGRAY),
                                   kUsual,
                                   TextAttribute(EFI_WHITE, EFI_GREEN),
                                   TextAttribute(EFI_WHITE, EFI_RED),
                                   TextAttribute(EFI_WHITE, EFI_RED),
                                   TextAttribute(EFI_WHITE, EFI_LIGHTGRAY),
                                   TextAttribute(EFI_WHITE, EFI_LIGHTGRAY)};
  // An unknown colour kind gets the usual colours instead of reading past the table.
  return color_kind < kAttributes.size() ? kAttributes[color_kind] : kUsual;
}

// Each block stands for a whole number of percents, so the bar is shortened to a length that nearly divides 100.
int FilledBlocks(int percent, int room) {
  // Only 100 fills the room, whatever length the steps below work with.
  if (percent == kFullPercent) return room;
  int length = room;
  while (kFullPercent % length > 2) --length;
  // In a room of 43 the length becomes 33, as 100 % 33 = 1, and a block stands for 3 percent: 50
  // percent gives 17 blocks.
  const int step = kFullPercent / length;
  // Rounds up, so 1 percent already shows. In a room of 10, 95 percent would round up to 10
  // blocks; the limit keeps it at 9, so that the bar does not look finished.
  return std::min((percent + step - 1) / step, room - 1);
}

}  // namespace

PopupControl::PopupControl(TextUi& ui, const MessagePopup& content)
    : PopupFrame(ui), kind_(BoxKindOf(content.type)), memo_(ui) {
  // A kind past the last known one becomes a plain Ok box, which the user can always close.
  if (kind_ > kBoxProgress) kind_ = kBoxOk;
  if (kind_ == kBoxNoButtons || kind_ == kBoxProgress) status_ = content.status;
  if (ui.engine.state.post.Status == engine::PostStatus::kBooting) {
    ui.graphics.ClearGraphicsScreen();
    ui.screen.ClearScreen();
  }

  const uint8_t colors = AttributeOf(content.color_kind);
  // The low four bits are the text colour and the high four the background.
  SetAttributes(colors & 0x0F, colors & 0xF0);
  memo_.SetAttributes(colors & 0x0F, colors & 0xF0);
  if (EFI_ERROR(memo_.SetAlignment(static_cast<Alignment>(content.type >> 4))))
    IgnoreStatus(memo_.SetAlignment(Alignment::kCenter), "centred is an alignment that every memo takes");
  SetTitle(content.title);
  LoadButtons(content.button_ids);
  SetMessage(content.message);
}

void PopupControl::LoadButtons(std::span<const EFI_STRING_ID> custom_ids) {
  engine::HiiStrings& hii = ui().engine.strings;
  if (kind_ == kBoxOk) buttons_ = {hii.OwnString(strings::kOk)};
  if (kind_ == kBoxOkCancel) buttons_ = {hii.OwnString(strings::kOk), hii.OwnString(strings::kCancel)};
  if (kind_ == kBoxYesNo) buttons_ = {hii.OwnString(strings::kYes), hii.OwnString(strings::kNo)};
  if (kind_ != kBoxCustomButtons) return;
  for (const EFI_STRING_ID id : custom_ids) {
    auto label = hii.GetHiiString(hii.own_handle(), id);
    // A label that cannot be found ends the list; the buttons before it stay and keep their
    // numbers.
    if (!label) return;
    buttons_.push_back(std::move(*label));
  }
}

// At which the labels neither touch each other nor the border.
int PopupControl::WidthOfButtons() const {
  int longest = 0;
  for (const Text& label : buttons_) longest = std::max(longest, Columns(label));
  // These widths match the columns in DrawButtons: equal slots for custom buttons, the right half
  // of the box for a single Ok, and thirds for a pair.
  if (kind_ == kBoxCustomButtons) return static_cast<int>(buttons_.size()) * (longest + 2);
  if (kind_ == kBoxOk) return 2 * (longest + 2);
  return kind_ == kBoxProgress ? kMinProgressWidth : 3 * (std::min(longest, kPairLabelWidth) + 1);
}

void PopupControl::SetMessage(TextView message) {
  const auto hold = HoldPopupTimers();
  int width = std::max(std::max(WidestLine(message), Columns(title())) + kSidePadding, WidthOfButtons());
  if (!status_.empty() && Columns(status_) + kSidePadding > width) width = Columns(status_) + 2 * kSidePadding;
  // The limit wins over all the widths above, so long captions and labels may be cut when they are
  // drawn.
  width = std::min(width, kMaxWidth);

  memo_.SetText(message);
  // The memo wraps at the width of its bounds, so the width must be set before its height is asked
  // for.
  memo_.SetDimensions({width - 2, 0});
  // 4 rows without a footer and 6 with one. On a screen of 25 rows a box with buttons has room for
  // 25 - 1 - 6 = 18 lines of message.
  const int other_rows = kRowsAroundMessage + (kind_ == kBoxNoButtons ? 0 : kFooterRows);
  // The screen's last row cannot be filled.
  const int lines = std::min(memo_.GetControlHeight(), ui().screen.rows() - 1 - other_rows);
  memo_.SetDimensions({width - 2, lines});
  SetDimensions({width, lines + other_rows});
}

// Limited before the cast, so a huge value cannot turn negative.
void PopupControl::SetPercent(size_t percent) { percent_ = static_cast<int>(std::min<size_t>(percent, kFullPercent)); }

void PopupControl::Draw() {
  PopupFrame::Draw();
  const Rect& box = bounds();
  const int border_row = box.y + box.height - 1;
  memo_.SetPosition({box.x + 1, box.y + 2});
  memo_.Draw();
  if (!status_.empty()) DrawCaption(border_row, status_, box.width - kSidePadding);
  if (kind_ == kBoxNoButtons) return;

  // Comes before the progress, whose percentage is written over this line.
  DrawSeparator(border_row - kFooterRows, box.width);
  if (kind_ == kBoxProgress) return DrawProgress(border_row - 1);
  DrawButtons(border_row - 1);
}

void PopupControl::DrawButtons(int row) {
  const Rect& box = bounds();
  const int count = static_cast<int>(buttons_.size());
  for (int i = 0; i < count; ++i) {
    TextView label = buttons_[i];
    int column = box.width / 2;
    if (kind_ == kBoxCustomButtons) {
      // Four buttons in a width of 45 get slots of 11, with labels cut to 9 so that neighbours
      // stay apart.
      const int slot = box.width / count;
      label = Cut(label, slot - 2);
      column = slot * i + (slot - Columns(label)) / 2;
    } else if (kind_ != kBoxOk) {
      label = Cut(label, kPairLabelWidth);
      // In a width of 33 the labels start at columns 9 and 20, so one of 10 columns ends at 18 and
      // leaves a gap.
      column = box.width / 3 * (i + 1) - 2;
    }
    ui().painter.DrawStringAt({box.x + column, row}, label, i == selected_ ? kHighlightAttribute : attribute());
  }
}

void PopupControl::DrawProgress(int row) {
  const Rect& box = bounds();
  ui().painter.DrawStringAt({box.x + 1, row}, Text(FilledBlocks(percent_, box.width - 2), u'█'),
                            background() | EFI_CYAN);
  const Text label = Format(u"%d%%", percent_);
  ui().painter.DrawStringAt({box.x + box.width / 2 - Columns(label) / 2, row - 1}, label, kKeepAttribute);
}

void PopupControl::HandleAction(const Action& action) {
  switch (action.code) {
    case KeyAction::kLeft:
      if (selected_ > 0) --selected_;
      break;
    case KeyAction::kRight:
      // Adds before comparing, as subtracting from a size of 0 would wrap in a box without
      // buttons.
      if (selected_ + 1U < buttons_.size()) ++selected_;
      break;
    case KeyAction::kSelect:
      // Enter does nothing in a box without buttons, but Esc below still closes it.
      if (kind_ != kBoxNoButtons && on_button) on_button(selected_);
      break;
    case KeyAction::kEscape:
      if (on_button) on_button(kCancelButton);
      break;
    default: break;
  }
}

uint8_t RunMessagePopup(TextUi& ui, const MessagePopup& content) {
  std::optional<uint8_t> chosen;
  PopupControl popup(ui, content);
  popup.on_button = [&](uint8_t button) { chosen = button; };
  ActionObject input(ui);
  // Declared after the popup, so it is destroyed first and the list of open popups does not keep a
  // box that is gone.
  const OpenPopup open(ui.popups, popup);
  while (!chosen) popup.HandleAction(input.WaitForKey());
  return *chosen;
}

}  // namespace vantrel::textui
