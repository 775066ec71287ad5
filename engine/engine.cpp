#include "engine/engine.h"

#include "platform/firmware.h"
#include "platform/result.h"
#include "platform/uefi/text_output.h"

namespace vantrel::engine {

EFI_STATUS Engine::Start() {
  // Without its strings the driver can still boot the machine.
  IgnoreStatus(strings.RegisterOwnPackageList(image), "the driver can still boot the machine without its strings");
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
    IgnoreStatus(console->Reset(console, false), "a console that refuses is left as it is");
    IgnoreStatus(console->ClearScreen(console), "a console that refuses is left as it is");
    IgnoreStatus(console->EnableCursor(console, false), "a console that refuses is left as it is");
  }
  return status;
}

}  // namespace vantrel::engine
