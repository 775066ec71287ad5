#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/uefi/hii_database.h"
#include "tests/simulator/hii/package_list.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

// A caller may leave the buffer out only to ask for the size.
inline bool IsValidOutput(const void* buffer, const size_t* size) {
  return size != nullptr && (buffer != nullptr || *size == 0);
}

// The HII database. Like the firmware's, it announces a package after adding it and before removing it, at
// TPL_NOTIFY; an update is a removal of every package of the types that it brings, followed by their addition.
class HiiDatabase : public Interface<EFI_HII_DATABASE_PROTOCOL, HiiDatabase> {
 public:
  HiiDatabase();

  // Registers packages as a driver would. Null when they are refused.
  EFI_HII_HANDLE Publish(const EFI_GUID& guid, const std::vector<Package>& packages, EFI_HANDLE driver = nullptr);
  EFI_STATUS Update(EFI_HII_HANDLE handle, const std::vector<Package>& packages);
  EFI_STATUS Remove(EFI_HII_HANDLE handle);

  PackageList* Find(EFI_HII_HANDLE handle);
  // In the order of their registration.
  const std::map<EFI_HII_HANDLE, PackageList>& lists() const { return lists_; }
  size_t notification_count() const { return watchers_.size(); }

 private:
  struct Watcher {
    HiiPackageType type;
    HiiNotifyType notify_type;
    EFI_HII_DATABASE_NOTIFY notify;
  };

  EFI_STATUS OnNew(const EFI_HII_PACKAGE_LIST_HEADER* list, EFI_HANDLE driver, EFI_HII_HANDLE* handle);
  EFI_STATUS OnUpdate(EFI_HII_HANDLE handle, const EFI_HII_PACKAGE_LIST_HEADER* list);
  EFI_STATUS OnList(HiiPackageType type, const EFI_GUID* package_guid, size_t* size, EFI_HII_HANDLE* handles);
  EFI_STATUS OnExport(EFI_HII_HANDLE handle, size_t* size, EFI_HII_PACKAGE_LIST_HEADER* buffer);
  EFI_STATUS OnRegister(HiiPackageType type, const EFI_GUID* package_guid, EFI_HII_DATABASE_NOTIFY notify,
                        HiiNotifyType notify_type, EFI_HANDLE* registration);
  EFI_STATUS OnUnregister(EFI_HANDLE registration);
  EFI_STATUS OnGetDriver(EFI_HII_HANDLE handle, EFI_HANDLE* driver);

  void AddPackages(EFI_HII_HANDLE handle, const std::vector<Package>& packages, HiiNotifyType notify_type);
  void RemovePackages(EFI_HII_HANDLE handle, const std::vector<Package>& of_these_types);
  void Notify(EFI_HII_HANDLE handle, Bytes package, HiiNotifyType notify_type);

  std::map<EFI_HII_HANDLE, PackageList> lists_;
  std::map<EFI_HANDLE, Watcher> watchers_;
};

}  // namespace vantrel::sim
