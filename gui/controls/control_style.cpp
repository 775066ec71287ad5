// The properties that all controls share.

#include "gui/controls/control.h"
#include "gui/runtime/runtime.h"

namespace vantrel::gui {
namespace {

template <typename T, typename Parameter>
void Forward(const CScaledStyle& style, PropertyKey<T> key, CView& view, void (CView::*setter)(Parameter)) {
  if (const auto value = style.Get(key)) (view.*setter)(static_cast<Parameter>(*value));
}

const Picture* LastImageOf(const CScaledStyle& style) {
  const Picture* last = nullptr;
  for (const Property& property : style.properties()) {
    const auto* picture = std::get_if<Picture>(&property.value);
    const auto names_it = [&](Look look) { return prop::kImage[look].id == property.id; };
    if (picture && *picture && std::ranges::any_of(kAllLooks, names_it)) last = picture;
  }
  return last;
}

}  // namespace

void CControl::ApplyProperties(Style style) {
  OnApplyProperties(CScaledStyle(style, runtime().horizontal_scale(), runtime().vertical_scale()));
}

void CControl::OnApplyProperties(const CScaledStyle& style) {
  ReadAppearance(style);
  ApplyGeometry(style);
  ApplyToFrame(style);
  UpdateFrameColours(GetLook());
}

void CControl::ReadAppearance(const CScaledStyle& style) {
  for (const Look look : kAllLooks) {
    if (Picture& image = appearance_.image[look]; image.id == 0) image = {};
  }
  appearance_.font_file = style.Get(prop::kFont);
  style.Read(prop::kFontSize, appearance_.font_size);
  style.Read(prop::kText, appearance_.text);
  style.Read(prop::kBackground, appearance_.background);
  style.Read(prop::kOutlineColour, appearance_.outline);
  style.Read(prop::kFillColour, appearance_.fill);
  style.Read(prop::kSelectedText, appearance_.selected_text);
  style.Read(prop::kImage, appearance_.image);
  style.Read(prop::kIcon, appearance_.icon);
}

void CControl::ApplyGeometry(const CScaledStyle& style) {
  CView& frame = view();
  Forward(style, prop::kX, frame, &CView::SetX);
  Forward(style, prop::kY, frame, &CView::SetY);
  Forward(style, prop::kWidth, frame, &CView::SetWidth);
  Forward(style, prop::kHeight, frame, &CView::SetHeight);
  for (CView* inset : {&frame, &content_view()}) {
    Forward(style, prop::kContentInsetX, *inset, &CView::SetMarginX);
    Forward(style, prop::kContentInsetY, *inset, &CView::SetMarginY);
  }
  Forward(style, prop::kContentInsetX, content_view(), &CView::SetX);
  Forward(style, prop::kContentInsetY, content_view(), &CView::SetY);
  Forward(style, prop::kAutoHeight, frame, &CView::SetAutoHeight);
  Forward(style, prop::kAutoWidth, frame, &CView::SetAutoWidth);
  Forward(style, prop::kAutoSize, frame, &CView::SetAutoSize);
}

void CControl::SetFrameShadow(bool on) { view().SetShadow(on); }

void CControl::ApplyToFrame(const CScaledStyle& style) {
  CView& frame = view();
  Forward(style, prop::kText.normal, frame, &CView::SetColour);
  Forward(style, prop::kBackground.normal, frame, &CView::SetBackgroundColour);
  Forward(style, prop::kAlpha, frame, &CView::SetAlpha);
  Forward(style, prop::kFocusable, frame, &CView::SetFocusable);
  Forward(style, prop::kHighlightChain, frame, &CView::SetHighlightChain);
  Forward(style, prop::kPassesKeysOn, frame, &CView::SetPassesKeysOn);
  Forward(style, prop::kFill, frame, &CView::SetFill);
  Forward(style, prop::kOutline, frame, &CView::SetBorder);
  if (const auto shadow = style.Get(prop::kShadow)) SetFrameShadow(*shadow);
  // Whether the frame shows it is for the class to say.
  if (const Picture* image = LastImageOf(style)) frame.SetBackgroundImageById(image->source, image->id);
}

}  // namespace vantrel::gui
