#include "gui/style/picture.h"

#include "gui/view/view.h"

namespace vantrel::gui {

void ShowPicture(CView& view, const Picture& picture) {
  if (picture) view.SetBackgroundImageById(picture.source, picture.id);
  view.ShowBackgroundImage(static_cast<bool>(picture));
}

}  // namespace vantrel::gui
