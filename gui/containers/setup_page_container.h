#pragma once

#include "gui/containers/page_container.h"

namespace vantrel::gui {

// A page under a row of tabs. Left and right switch the tabs wherever the focus is, and the owner is told which
// control has the focus, so that it can come back to it.
class CVantrelSetupPageContainer final : public CPageContainer {
 public:
  std::function<void(const CControl& focused)> on_focus_remembered;

  using CPageContainer::CPageContainer;

  bool OnKey(const KeyEvent& key) override { return false; }
  void OnCommand(Command command) override;

 protected:
  bool HasOwner() const override { return on_focus_remembered || CPageContainer::HasOwner(); }

 private:
  void SendKeyToTabs(KeyAction action);
  void ReportFocusedControl();
};

}  // namespace vantrel::gui
