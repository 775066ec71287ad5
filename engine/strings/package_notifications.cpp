#include "engine/strings/package_notifications.h"

#include <algorithm>
#include <utility>

#include "platform/event.h"
#include "platform/result.h"

namespace vantrel::engine {

template <HiiPackageType kPackageType>
EFI_STATUS PackageNotifications<kPackageType>::Start(EFI_HII_DATABASE_PROTOCOL& database) {
  Stop();
  for (const auto type : {HiiNotifyType::kNewPack, HiiNotifyType::kRemovePack, HiiNotifyType::kAddPack}) {
    EFI_HANDLE registration = nullptr;
    const EFI_STATUS status =
        database.RegisterPackageNotify(&database, kPackageType, nullptr, HiiPackageNotify, type, &registration);
    if (EFI_ERROR(status)) {
      for (EFI_HANDLE made : std::exchange(registrations_, {}))
        IgnoreStatus(database.UnregisterPackageNotify(&database, made),
                     "a registration that the database will not undo is left to it");
      return status;
    }
    registrations_.push_back(registration);
  }
  database_ = &database;
  instance_ = this;
  return EFI_SUCCESS;
}

template <HiiPackageType kPackageType>
void PackageNotifications<kPackageType>::Stop() {
  for (EFI_HANDLE registration : std::exchange(registrations_, {})) {
    IgnoreStatus(database_->UnregisterPackageNotify(database_, registration),
                 "a registration that the database will not undo is left to it");
  }
  database_ = nullptr;
  if (instance_ == this) instance_ = nullptr;
  changes_.clear();
}

template <HiiPackageType kPackageType>
std::vector<typename PackageNotifications<kPackageType>::Change> PackageNotifications<kPackageType>::Take() {
  const RaisedPriority exclusive(TPL_NOTIFY);
  return std::exchange(changes_, {});
}

template <HiiPackageType kPackageType>
EFI_STATUS PackageNotifications<kPackageType>::HiiPackageNotify(HiiPackageType /*type*/,
                                                                const EFI_GUID* /*package_guid*/,
                                                                const EFI_HII_PACKAGE_HEADER* /*package*/,
                                                                EFI_HII_HANDLE handle, HiiNotifyType notify_type) {
  const RaisedPriority exclusive(TPL_NOTIFY);
  if (!instance_) return EFI_SUCCESS;
  auto& changes = instance_->changes_;
  auto change = std::ranges::find(changes, handle, &Change::handle);
  if (change == changes.end()) change = changes.insert(change, {handle, false});
  if (notify_type == HiiNotifyType::kNewPack) change->is_new = true;
  return EFI_SUCCESS;
}

template class PackageNotifications<HiiPackageType::kForms>;
template class PackageNotifications<HiiPackageType::kStrings>;

}  // namespace vantrel::engine
