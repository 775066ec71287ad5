#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"
#include "platform/uefi/hii.h"

enum class HiiNotifyType : size_t {
  kNewPack = 1,
  kRemovePack = 2,
  kExportPack = 4,
  kAddPack = 8,
};

using EFI_HII_DATABASE_NOTIFY = EFI_STATUS(EFIAPI*)(HiiPackageType type, const EFI_GUID* package_guid,
                                                    const EFI_HII_PACKAGE_HEADER* package, EFI_HII_HANDLE handle,
                                                    HiiNotifyType notify_type);

struct EFI_HII_DATABASE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("ef9fc172-a1b2-4693-b327-6d32fc416042");

  EFI_STATUS(EFIAPI* NewPackageList)
  (EFI_HII_DATABASE_PROTOCOL* self, const EFI_HII_PACKAGE_LIST_HEADER* list, EFI_HANDLE driver, EFI_HII_HANDLE* handle);
  EFI_STATUS(EFIAPI* RemovePackageList)(EFI_HII_DATABASE_PROTOCOL* self, EFI_HII_HANDLE handle);
  EFI_STATUS(EFIAPI* UpdatePackageList)
  (EFI_HII_DATABASE_PROTOCOL* self, EFI_HII_HANDLE handle, const EFI_HII_PACKAGE_LIST_HEADER* list);
  EFI_STATUS(EFIAPI* ListPackageLists)
  (EFI_HII_DATABASE_PROTOCOL* self, HiiPackageType type, const EFI_GUID* package_guid, size_t* size,
   EFI_HII_HANDLE* handles);
  EFI_STATUS(EFIAPI* ExportPackageLists)
  (EFI_HII_DATABASE_PROTOCOL* self, EFI_HII_HANDLE handle, size_t* size, EFI_HII_PACKAGE_LIST_HEADER* buffer);
  EFI_STATUS(EFIAPI* RegisterPackageNotify)
  (EFI_HII_DATABASE_PROTOCOL* self, HiiPackageType type, const EFI_GUID* package_guid, EFI_HII_DATABASE_NOTIFY notify,
   HiiNotifyType notify_type, EFI_HANDLE* registration);
  EFI_STATUS(EFIAPI* UnregisterPackageNotify)(EFI_HII_DATABASE_PROTOCOL* self, EFI_HANDLE registration);
  void* FindKeyboardLayouts;
  void* GetKeyboardLayout;
  void* SetKeyboardLayout;
  EFI_STATUS(EFIAPI* GetPackageListHandle)(EFI_HII_DATABASE_PROTOCOL* self, EFI_HII_HANDLE handle, EFI_HANDLE* driver);
};
static_assert(offsetof(EFI_HII_DATABASE_PROTOCOL, GetPackageListHandle) == 80);
static_assert(sizeof(EFI_HII_DATABASE_PROTOCOL) == 88);
