#include "driver/driver.h"

#include "boot/flow/handshake.h"
#include "driver/hook_entries.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "update/pages/flash_tool.h"

namespace vantrel {

Result<std::unique_ptr<Driver>> Driver::Load(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  InitFirmware(image, system_table);
  auto driver = std::make_unique<Driver>(image);
  const EFI_STATUS status = driver->Start();
  Debug("setup: driver entry: %r", status);
  if (EFI_ERROR(status)) return status;
  return driver;
}

// Neither is needed for the POST screen or setup, so a failure costs only the service to other drivers.
void Driver::OfferOptionalProtocols(EFI_HANDLE handle) {
  if (const EFI_STATUS status = form_browser.ReplaceFormBrowser(handle); EFI_ERROR(status)) {
    Debug("setup: form browser: %r", status);
  }
  if (const EFI_STATUS status = text_ui.control.InstallBootGraphicsProtocol(handle); EFI_ERROR(status)) {
    Debug("setup: boot graphics invalidate: %r", status);
  }
}

EFI_STATUS Driver::Start() {
  engine.boot_lists = &boot.engine_lists;
  engine.ui = &setup;
  engine.dialogs = &dialogs;
  setup.SetFlashTool([this](app::Session& session) { update::EnterQikFlash(session, connection); });
  text_ui.boot.freeze_drives = [this] { boot.drives.FreezeHddSecurity(); };
  text_ui.boot.disabled_boot_number = boot.options.boot_list().disabled_number_address();
  text_ui.boot.disabled_driver_number = boot.options.driver_list().disabled_number_address();
  text_ui.boot.run_handshake = [this] { return boot::RunPostHandshake(boot); };
  text_ui.boot.load_hot_keys = [this] { boot.hot_keys.LoadHotkeyBootOptions(); };
  text_ui.boot.find_hot_key = [this](const KEY_CODE_DATA& key) { return boot.hot_keys.Find(key); };
  ListHookEntries(*this);
  RETURN_IF_ERROR(engine.Start());
  engine.hooks.RunHook(engine::HOOK_DRIVER_ENTRY);
  engine.state.post.Status = engine::PostStatus::kNone;

  // Without the POST services nobody can call the handshake, yet the POST screen still shows; the two protocols below
  // belong on the services' handle, so they wait for it.
  if (const EFI_STATUS status = text_ui.services.Install(); EFI_ERROR(status)) {
    Debug("setup: post services: %r", status);
  } else {
    OfferOptionalProtocols(text_ui.services.driver_handle());
  }
  return text_ui.arrivals.RegisterPostScreenNotifications();
}

}  // namespace vantrel
