#include "textui/controls/popup_frame.h"

#include <algorithm>

#include "textui/input/control_hooks.h"
#include "textui/text_ui.h"

namespace vantrel::textui {
namespace {

constexpr TextView kEllipsis = u"...";
constexpr int kTitleBarRows = 2;

}  // namespace

PopupFrame::PopupFrame(TextUi& ui, Layout layout) : TextControl(ui), layout_(layout) {
  const ColorScheme colors = HookGetColorScheme(ui.engine.hooks);
  SetAttributes(colors.popup_foreground, colors.popup_background);
}

void PopupFrame::Draw() {
  const Size screen = ui().screen.size();
  if (bounds().width > screen.width) SetDimensions({screen.width - kScreenMargin, bounds().height});
  SetPosition({(screen.width - bounds().width) / 2, std::max(screen.height - bounds().height, 0) / 2});
  if (layout_ == Layout::kPanels) return DrawPanels();
  ui().painter.DrawBox(bounds(), attribute());
  if (!title_.empty()) DrawTitle(bounds().y);
}

void PopupFrame::DrawPanels() {
  const Rect box = bounds();
  const int bottom = box.y + box.height;
  // The legend's border needs a row, and the screen's last one cannot be filled.
  const int room = ui().screen.rows() - bottom - 2;
  std::vector<TextView> lines;
  for (TextView rest = legend_; !rest.empty() && std::ssize(lines) < room;) lines.push_back(TakeLine(rest));

  const int above = title_.empty() ? 0 : kTitleBarRows;
  const int below = lines.empty() ? 0 : static_cast<int>(lines.size()) + 1;
  const Rect whole{box.x, box.y - above, box.width, box.height + above + below};
  Painter& painter = ui().painter;
  painter.FillScreenRect(whole, attribute());
  painter.DrawFrame(whole);
  if (above != 0) {
    DrawSeparator(box.y, box.width);
    DrawTitle(box.y - 1);
  }
  if (below != 0) DrawSeparator(bottom - 1, box.width);
  int row = bottom;
  for (const TextView line : lines) DrawCaption(row++, line, box.width - kSidePadding);
}

void PopupFrame::DrawTitle(int row) { DrawCaption(row, title_, bounds().width - kSidePadding); }

void PopupFrame::DrawCaption(int row, TextView text, int columns) {
  const Text caption = u" " + Shortened(text, columns) + u" ";
  const Rect& box = bounds();
  ui().painter.DrawStringAligned(box.x, box.x + box.width, row, Alignment::kCenter, caption, kKeepAttribute);
}

void PopupFrame::DrawSeparator(int row, int length) {
  Text line(length, u'─');
  line.front() = u'├';
  if (length == bounds().width) line.back() = u'┤';
  ui().painter.DrawStringAt({bounds().x, row}, line, kKeepAttribute);
}

int PopupFrame::Columns(TextView text) const { return ui().layout.Columns(text); }

int PopupFrame::WidestLine(TextView text) const {
  int widest = 0;
  while (!text.empty()) widest = std::max(widest, Columns(TakeLine(text)));
  return widest;
}

TextView PopupFrame::Cut(TextView text, int columns) const {
  return text.substr(0, ui().layout.FitStringToColumns(text, std::max(columns, 0)));
}

Text PopupFrame::Shortened(TextView text, int columns) const {
  if (Columns(text) <= columns) return Text(text);
  return Text(Cut(text, columns - static_cast<int>(kEllipsis.size()))) + Text(kEllipsis);
}

}  // namespace vantrel::textui
