#include "gui/pointer/pointer_sprite.h"

#include "gui/runtime/runtime.h"
#include "resources/picture_ids.h"

namespace vantrel::gui {
namespace {

constexpr Size kSpriteSize{32, 32};

}  // namespace

CPointerSprite::CPointerSprite(CView& view) : CViewController(view) {
  view.SetVisible(false);
  view.SetFrame(Rect::At(Rect::At({}, runtime().screen_size()).Center(), kSpriteSize));
  view.ShowBackgroundImage(true);
}

void CPointerSprite::Show() {
  SetShape(PointerShape::kArrow);
  view().SetVisible(true);
}

void CPointerSprite::SetShape(PointerShape shape) {
  view().SetBackgroundImageById(GUI_IMAGE_SET_GUID,
                                shape == PointerShape::kHand ? pictures::kPointerHand : pictures::kPointerArrow);
}

}  // namespace vantrel::gui
