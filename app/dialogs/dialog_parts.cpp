#include "app/dialogs/dialog_parts.h"

#include <algorithm>

#include "app/core/session.h"

namespace vantrel::app {

using namespace gui;

CTextControl& AddParagraph(Dialog& dialog, Text text) {
  auto& paragraph = Add<CTextControl>(dialog.body(), prop::kWidth(kDialogWidth), prop::kAutoHeight(true),
                                      prop::kFontSize(theme::kBodySize));
  paragraph.label().SetMultiLine(true);
  paragraph.label().SetWordWrap(true);
  SetText(paragraph, std::move(text));
  return paragraph;
}

CEditControl& AddField(Dialog& dialog, const Rect& place, ValueKind kind, size_t longest) {
  auto& field = Add<CEditControl>(dialog.body(), At(place), prop::kFocusable(true), prop::kFontSize(theme::kBodySize));
  field.SetValueKind(kind);
  field.SetValueBuffer(TextLimits{.maximum = static_cast<uint16_t>(std::min<size_t>(longest, UINT16_MAX))});
  field.BindValue(Text());
  return field;
}

CDropListControl& AddList(Dialog& dialog, const Rect& place, std::function<void(size_t row)> on_choice) {
  auto& list =
      Add<CDropListControl>(dialog.body(), At(place), prop::kFitList(place.height == 0), prop::kFocusable(true));
  list.SetValueKind(ValueKind::kOption);
  list.on_back = [&dialog] { dialog.OnBack(); };
  list.on_change = [on_choice = std::move(on_choice)](const ControlValue& row) { on_choice(std::get<uint64_t>(row)); };
  return list;
}

void SetRows(CDropListControl& list, std::vector<Text> rows) {
  const auto batch = list.view().runtime().BatchLayout();
  list.SetValueBuffer(OptionList{.items = std::move(rows)});
  list.BindValue(uint64_t{0});
}

void EndBodyWith(Dialog& dialog, const CControl& upper, CControl& lower) {
  const Rect above = upper.view().GetFrame();
  lower.view().SetY(above.Bottom() + (above.height != 0 ? dialog.session().runtime().ScaleY(2 * theme::kGrid) : 0));
  dialog.SetBodyHeight(lower.view().GetFrame().Bottom());
}

}  // namespace vantrel::app
