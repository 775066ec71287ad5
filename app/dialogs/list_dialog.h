#pragma once

#include <vector>

#include "app/core/dialog.h"

namespace vantrel::app {

// A dialog around a scrolling list of lines, with an optional message above it. The caller adds the buttons.
class ListDialog : public Dialog {
 public:
  // `message` is 0 for none.
  ListDialog(Session& session, EFI_STRING_ID title, EFI_STRING_ID message, std::vector<Text> lines);

 protected:
  virtual void OnChoice(size_t index) {}
};

}  // namespace vantrel::app
