#pragma once

#include <memory>

#include "app/graphical_setup.h"
#include "boot/boot.h"
#include "driver/browser_host.h"
#include "driver/dialog_routes.h"
#include "engine/engine.h"
#include "engine/protocols/setup_services.h"
#include "platform/uefi/system_table.h"
#include "textui/text_ui.h"
#include "update/net/connection.h"
#include "update/net/ppp/dialer.h"

namespace vantrel {

// The whole program: it owns the layers and connects them. Destroying it takes back all that Start published.
struct Driver {
  // Null, with nothing left behind, when the driver cannot run.
  static Result<std::unique_ptr<Driver>> Load(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);

  explicit Driver(EFI_HANDLE image) : engine(image), connection(image, update::PppoeDialer(image)) {}

  engine::Engine engine;
  engine::SetupServices setup_services{engine};
  textui::TextUi text_ui{engine};
  BrowserHost browser_host{text_ui};
  engine::FormBrowser form_browser{engine, browser_host};
  boot::BootManager boot{engine, text_ui};
  update::Connection connection;
  app::GraphicalSetup setup{boot};
  DialogRoutes dialogs{text_ui.dialogs, setup};

 private:
  EFI_STATUS Start();
  void OfferOptionalProtocols(EFI_HANDLE handle);
};

}  // namespace vantrel

extern "C" EFI_STATUS EFIAPI SetupEngineEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);
