#pragma once

#include "gui/containers/page_container.h"

namespace vantrel::gui {

// The root of a dialog: a page in which the arrow keys and Tab go round and round, and that lets no command out but
// the news of the focus.
class CAnimatedPageContainer final : public CPageContainer {
 public:
  using CPageContainer::CPageContainer;

  void OnCommand(Command command) override;
};

}  // namespace vantrel::gui
