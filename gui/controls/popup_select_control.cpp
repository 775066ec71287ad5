#include "gui/controls/popup_select_control.h"

#include "gui/controls/drop_list_control.h"
#include "gui/controls/text_control.h"
#include "gui/runtime/runtime.h"
#include "gui/values/option_text.h"

namespace vantrel::gui {
namespace {

constexpr int kGapBelow = 2;
constexpr int kGapAbove = 6;
constexpr double kChevronStroke = 1.75;
// Half the chevron's width, as a share of the arrow's.
constexpr double kChevronReach = 0.2;

bool IsForList(const Property& property) {
  const auto is_list_colour = [&](Look look) {
    return property.id == prop::kListText[look].id || property.id == prop::kListBackground[look].id ||
           property.id == prop::kRowText[look].id || property.id == prop::kRowBackground[look].id;
  };
  return property.id == prop::kFont.id || property.id == prop::kFontSize.id || property.id == prop::kText.disabled.id ||
         property.id == prop::kOneLineRows.id || std::ranges::any_of(kAllLooks, is_list_colour);
}

}  // namespace

CPopupSelectControl::CPopupSelectControl(CView& view)
    : CInputControl(view),
      label_(AddLabel(content_view())),
      arrow_(content_view().AddChild()),
      refresh_hold_(runtime().transitions()) {
  label_.SetMultiLine(false);
  label_.SetWordWrap(false);
  arrow_.SetSize({runtime().ScaleY(theme::kIconSize), runtime().ScaleY(theme::kIconSize)});
  SetContentOffset({runtime().ScaleX(theme::kGrid), 0});
  view.SetFill(true);
  UpdateStateColours();
}

void CPopupSelectControl::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  if (const auto align = style.Get(prop::kTextAlign)) label_.SetHorizontalAlignment(ToTextAlign(*align));
  if (const auto x = style.Get(prop::kTextX)) label_.view().SetX(*x);
  if (const auto width = style.Get(prop::kArrowWidth)) arrow_.SetWidth(*width);
  if (const auto height = style.Get(prop::kArrowHeight)) arrow_.SetHeight(*height);
  style.Read(prop::kTextInsetRight, text_inset_right_);
  style.Read(prop::kOpenUpwards, open_upwards_);
  ApplyFont(label_);

  list_style_.clear();
  std::ranges::copy_if(style.properties(), std::back_inserter(list_style_), IsForList);
  list_is_stale_ = true;
  // The inset holds on both sides. The line is centred in the frame's height, and needs none there.
  SetContentOffset({content_view().GetX(), 0});
  LayOut();
  UpdateStateColours();
}

void CPopupSelectControl::LayOut() {
  CControl::OnWidthChanged();
  CControl::OnHeightChanged();
  const Size room = content_view().GetSize();
  arrow_.SetPosition({room.width - arrow_.GetWidth(), (room.height - arrow_.GetHeight()) / 2});
  CView& text = label_.view();
  text.SetSize({arrow_.GetX() - text.GetX() - text_inset_right_, room.height});
}

void CPopupSelectControl::SetValueBuffer(ValueDescription description) {
  CControl::SetValueBuffer(std::move(description));
  list_is_stale_ = true;
  // The rows that are showing may stand for other options now.
  if (open_) PrepareList().view().SetY(GetListY(list_->view().GetHeight()));
}

void CPopupSelectControl::BindValue(ControlValue value) {
  CControl::BindValue(std::move(value));
  const auto* bound = GetValueKind() == ValueKind::kOption ? std::get_if<uint64_t>(&GetValue()) : nullptr;
  const size_t index = bound ? static_cast<uint16_t>(*bound) : 0;
  const auto* options = std::get_if<OptionList>(&GetValueDescription());
  if (options && index < options->items.size()) ShowOption(*options, index);
}

void CPopupSelectControl::ShowOption(const OptionList& options, size_t index) {
  const auto status = GetValueKind() == ValueKind::kOption ? GetActiveStatus(options) : std::nullopt;
  const OptionText item =
      status ? *status : ParseOptionText(options.title.empty() ? options.items[index] : options.title);
  shows_status_ = status.has_value();
  item_colour_ = item.colour;
  item_background_ = item.background;
  label_.SetText(item.text);
  UpdateStateColours();
}

void CPopupSelectControl::SetEnableState(EnableState state) {
  if (state != EnableState::kNormal) CloseList();
  CInputControl::SetEnableState(state);
}

void CPopupSelectControl::UpdateStateColours() {
  const Look look = GetLook();
  const bool disabled = look == Look::kDisabled;
  UpdateFrameColours(look);
  if (IsSet(item_background_) && !disabled && look != Look::kHover) SetFillColour(item_background_);
  label_.view().SetColour(OrElse(disabled ? kTransparent : item_colour_, GetTextColour(look)));
  view().SetBorder(!shows_status_);
  // A status reads as plain text: no frame around it, nor a shadow under it.
  if (view().HasShadow() == shows_status_) SetFrameShadow(!shows_status_);
  const Picture& own = appearance().image[look];
  ShowPicture(arrow_, own ? own : appearance().image.normal);
  if (arrow_.IsVisible() == shows_status_) arrow_.SetVisible(!shows_status_);
}

void CPopupSelectControl::Draw(Canvas& canvas) {
  CControl::Draw(canvas);
  if (shows_status_ || arrow_.IsBackgroundImageShown()) return;
  const PointF centre = ToPointF(arrow_.GetFrame().Center() + content_view().GetPosition());
  const double reach = arrow_.GetWidth() * kChevronReach;
  const double drop = (open_ ? -reach : reach) / 2;
  Path chevron;
  chevron.MoveTo({centre.x - reach, centre.y - drop}).LineTo({centre.x, centre.y + drop});
  chevron.LineTo({centre.x + reach, centre.y - drop});
  const Color lit = IsFocused() ? theme::kAccent : theme::kMuted;
  canvas.StrokePath(chevron, IsEnabled() ? lit : theme::kDisabled, kChevronStroke * runtime().vertical_scale());
}

CDropListControl& CPopupSelectControl::PrepareList() {
  if (!list_) {
    list_ = &view().Add<CDropListControl>();
    list_->view().SetVisible(false);
    list_->appearance().outline.normal = theme::kStrongLine;
    list_->SetFocusable(true);
    list_->ShowHighlight(true);
    list_->on_change = [this](const ControlValue& index) {
      CloseList();
      Notify(on_change, index);
    };
    list_->on_back = [this] { CloseList(); };
  }
  list_->view().SetWidth(view().GetWidth());
  if (std::exchange(list_is_stale_, false)) {
    list_->ApplyProperties(list_style_);
    list_->SetValueBuffer(GetValueDescription());
  }
  // Every time, because the owner may have turned the last choice down.
  list_->SetValueKind(GetValueKind());
  list_->BindValue(GetValue());
  return *list_;
}

int CPopupSelectControl::GetListY(int list_height) const {
  const int below = view().GetHeight() + runtime().ScaleY(kGapBelow);
  const CView* row = view().GetControlledAncestor();
  const CView* window = row ? row->GetControlledAncestor() : nullptr;
  if (!open_upwards_ || !window) return below;
  const Rect room = window->GetBounds().Translated(-view().GetAbsolutePosition());
  if (below + list_height <= room.Bottom()) return below;
  // With room on neither side it covers the field, rather than lose rows.
  return std::max(-list_height - runtime().ScaleY(kGapAbove), room.y);
}

void CPopupSelectControl::OpenList() {
  CView& list = PrepareList().view();
  list.SetY(GetListY(list.GetHeight()));
  list.SetVisible(true);
  raised_field_ = Raised::Raise(&view());
  raised_row_ = Raised::Raise(view().GetControlledAncestor());
  open_ = true;
  refresh_hold_.Set(true);
  view().SetNeedsRender();
}

void CPopupSelectControl::CloseList() {
  if (!std::exchange(open_, false)) return;
  refresh_hold_.Set(false);
  list_->view().SetVisible(false);
  view().SetNeedsRender();
  raised_field_.PutBack();
  raised_row_.PutBack();
  view().BubbleCommand(Command::kRestoreOrder);
  view().BubbleCommand(Command::kPopupClosed);
}

CPopupSelectControl::Raised CPopupSelectControl::Raised::Raise(CView* view) {
  if (!view) return {};
  Raised raised{view, view->GetNextSibling()};
  view->BringToFront();
  return raised;
}

// The order of the views is also that of the arrow keys.
void CPopupSelectControl::Raised::PutBack() const {
  if (!view || !next) return;
  std::vector<CView*> order{view.get()};
  for (CView* later = next.get(); later; later = later->GetNextSibling()) {
    if (later != view.get()) order.push_back(later);
  }
  view->GetParent()->SetChildOrder(order);
}

bool CPopupSelectControl::OnKey(const KeyEvent& key) {
  if (open_) {
    if (key.action != KeyAction::kLeft && key.action != KeyAction::kRight) return list_->OnKey(key);
    CloseList();
    return true;
  }
  // A refresh may grey the field while it has the focus.
  if (!IsEnabled()) return CControl::OnKey(key);
  if (key.action == KeyAction::kPlus || key.action == KeyAction::kMinus) return PrepareList().OnKey(key);
  if (key.action != KeyAction::kSelect) return CControl::OnKey(key);
  OpenList();
  return true;
}

void CPopupSelectControl::OnClick(const PointerEvent& event) {
  if (!IsEnabled()) return;
  if (open_) return CloseList();
  // Without the focus the list would get no keys, and never hear of a click elsewhere.
  if (!IsFocused()) runtime().focus().SetFocus(&view());
  if (IsFocused()) OpenList();
}

void CPopupSelectControl::OnPointerUpOutside(const PointerEvent& event) {
  if (event.under && !event.under->IsInside(view())) CloseList();
}

void CPopupSelectControl::OnFocusLost() {
  CInputControl::OnFocusLost();
  CloseList();
}

}  // namespace vantrel::gui
