#pragma once

#include <list>

#include "engine/data/page.h"
#include "platform/event.h"

namespace vantrel::engine {

// The event groups by which drivers say that a question's value has changed behind setup's back. A signal may
// interrupt anything, so it only marks the question for the main loop.
class RefreshEvents {
 public:
  // Does nothing for a control without a refresh group.
  EFI_STATUS CreateRefreshEvent(const std::shared_ptr<Control>& control);
  void Close(EFI_HII_HANDLE package_list);
  void CloseAll() { entries_.clear(); }

  // The controls whose group was signalled since the last call.
  std::vector<std::shared_ptr<Control>> TakeSignalled();

 private:
  struct Entry {
    std::shared_ptr<Control> control;
    volatile bool signalled = false;
    Event event;
  };

  std::list<Entry> entries_;
};

}  // namespace vantrel::engine
