#pragma once

#include "gui/containers/item_container.h"
#include "gui/layouts/measuring_layout.h"

namespace vantrel::gui {

// A container that, with prop::kAutoHeight, is as high as its layout finds the items to be.
class CMeasuredContainer : public CItemContainer {
 public:
  void OnHeightChanged() override;

 protected:
  using CItemContainer::CItemContainer;

  // Once, from the constructor.
  template <typename Layout, typename... Arguments>
  Layout& UseLayout(Arguments... arguments) {
    auto& layout = items().SetLayout<Layout>(arguments...);
    layout.on_content_height_changed = [this] { OnHeightChanged(); };
    layout_ = &layout;
    return layout;
  }

  void OnApplyProperties(const CScaledStyle& style) override;

 private:
  CMeasuringLayout* layout_ = nullptr;
  CMeasuringLayout::Distances distances_;
};

}  // namespace vantrel::gui
