#pragma once

#include "platform/protocol.h"
#include "platform/protocols/post_services.h"

namespace vantrel::textui {

struct TextUi;

// POST_SERVICES_PROTOCOL, for other drivers. Its dialogs and the progress bar are the engine's Dialogs.
class PostServices {
 public:
  explicit PostServices(TextUi& ui);

  // On a new handle, which becomes the driver's.
  EFI_STATUS Install() { return installed_.Install(nullptr, &table_); }
  EFI_HANDLE driver_handle() const { return installed_.handle(); }

  // What other drivers call. Our own code calls the engine's Dialogs instead.
  POST_SERVICES_PROTOCOL& table() { return table_; }

 private:
  struct Slots;

  POST_SERVICES_PROTOCOL table_;
  InstalledProtocol installed_;
};

}  // namespace vantrel::textui
