#pragma once

#include "platform/protocols/image_resource.h"

namespace vantrel::gui {

class CView;

// Names a picture of an image set or, with id 0, a firmware-volume file. By default it names none.
struct Picture {
  constexpr Picture() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): an id of "resources/picture_ids.h" is all that most pictures need.
  constexpr Picture(uint16_t picture_id, const EFI_GUID& set = GUI_IMAGE_SET_GUID) : source(set), id(picture_id) {}
  static constexpr Picture File(const EFI_GUID& file) { return {0, file}; }

  constexpr bool operator==(const Picture&) const = default;
  constexpr explicit operator bool() const { return *this != Picture(); }

  EFI_GUID source = GUI_IMAGE_SET_GUID;
  uint16_t id = 0;
};

// Makes it the view's background image and switches that on; for no picture, off.
void ShowPicture(CView& view, const Picture& picture);

}  // namespace vantrel::gui
