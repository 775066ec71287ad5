#pragma once

#include "platform/buffer.h"
#include "platform/protocol.h"
#include "platform/protocols/setup_services.h"

namespace vantrel::engine {

struct Engine;

// The object behind SETUP_SERVICES_PROTOCOL. Its slots get no `self`, so there is one at a time.
class SetupServices {
 public:
  explicit SetupServices(Engine& engine);
  SetupServices(const SetupServices&) = delete;
  SetupServices& operator=(const SetupServices&) = delete;

  // Installs the protocol on the image's handle, unless it is there, and announces it.
  void InstallSetupServices();

 private:
  static EFI_STATUS EFIAPI GetSetupTables(SETUP_TABLES* tables);
  static EFI_STATUS EFIAPI SetSetupVariable(uint32_t index, const void* value, size_t size);
  static void* EFIAPI GetSetupVariable(uint32_t index, size_t* size);
  static uint8_t EFIAPI ShowStringMessageBox(const STRING_MESSAGE* message, uint8_t type);
  static EFI_STATUS EFIAPI FindCachedVariable(const char16_t* name, const EFI_GUID* guid, void** value, size_t* size);
  static uint8_t EFIAPI GetTextEntryState();
  static size_t EFIAPI Reserved() { return 0; }
  static EFI_STATUS EFIAPI ShowTextInputDialog(EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID message,
                                               char16_t* text, size_t size);
  static EFI_STATUS EFIAPI LaunchUserProfileTool(void* callback);
  static void EFIAPI LoadDefaultsQuietly();

  Engine& engine_;
  ByteVector variable_list_;
  SETUP_SERVICES_PROTOCOL table_;
  InstalledProtocol installed_;
};

}  // namespace vantrel::engine
