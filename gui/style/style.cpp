#include "gui/style/style.h"

namespace vantrel::gui {

const Property* CScaledStyle::Find(uint16_t id) const {
  for (size_t i = style_.size(); i-- > 0;) {
    if (style_[i].id == id) return &style_[i];
  }
  return nullptr;
}

int CScaledStyle::Scale(int length, Scaling scaling) const {
  if (scaling == Scaling::kNone) return length;
  return static_cast<int>(static_cast<float>(length) * (scaling == Scaling::kHorizontal ? horizontal_ : vertical_));
}

}  // namespace vantrel::gui
