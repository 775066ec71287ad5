#pragma once

#include "platform/protocol.h"
#include "platform/protocols/post_services.h"

namespace vantrel::textui {

struct TextUi;

// POST_SERVICES_PROTOCOL. Each dialog, and the progress bar, goes to the delegate when there is one.
class PostServices {
 public:
  explicit PostServices(TextUi& ui);

  // On a new handle, which becomes the driver's.
  EFI_STATUS Install() { return installed_.Install(nullptr, &table_); }
  EFI_HANDLE driver_handle() const { return installed_.handle(); }

  // Our own code calls through it too, since the graphical setup replaces slots.
  POST_SERVICES_PROTOCOL& table() { return table_; }

 private:
  struct Slots;

  POST_SERVICES_PROTOCOL table_;
  InstalledProtocol installed_;
};

}  // namespace vantrel::textui
