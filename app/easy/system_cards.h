#pragma once

#include "app/easy/card.h"
#include "gui/controls/popup_select_control.h"

namespace vantrel::app {

// What the machine is made of: board and processor, memory modules with their profile, and drives.
class SystemCards {
 public:
  explicit SystemCards(Page& page);
  void Refresh();

 private:
  void AddMemoryCard();
  void AddStorageCard();
  void UpdateProfileSelector();

  Page& page_;
  gui::CTextControl* speed_ = nullptr;
  gui::CTextControl* memory_ = nullptr;
  gui::CPopupSelectControl* profile_ = nullptr;
  gui::CTextControl* profile_name_ = nullptr;
};

}  // namespace vantrel::app
