#include "engine/engine.h"

#include "platform/firmware.h"
#include "platform/uefi/text_output.h"

namespace vantrel::engine {

EFI_STATUS Engine::Start() {
  // Without its strings the driver can still boot the machine.
  strings.RegisterOwnPackageList(image);
  RETURN_IF_ERROR(hii.LocateHiiProtocols());

  auto data = LoadSetupData(image);
  if (!data) return SetupEngineCleanup(data.status());
  tables.Adopt(std::move(*data));
  return values.BuildVariableCache();
}

EFI_STATUS Engine::SetupEngineCleanup(EFI_STATUS status) {
  forms.CloseRefreshEvents();
  callbacks.SendFormBrowserAction(BrowserAction::kFormClose);
  if (boot_lists) boot_lists->RestoreDeletedOptions();
  values.FreeWorkingCopy();
  forms.RestoreSetupDataTables();
  measurer.FreeWidthCache();

  if (auto* console = SystemTable().ConOut) {
    console->Reset(console, false);
    console->ClearScreen(console);
    console->EnableCursor(console, false);
  }
  return status;
}

}  // namespace vantrel::engine
