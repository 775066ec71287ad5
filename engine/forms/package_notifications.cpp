#include "engine/forms/package_notifications.h"

#include <algorithm>

#include "platform/event.h"
#include "platform/result.h"

namespace vantrel::engine {

EFI_STATUS PackageNotifications::Start(EFI_HII_DATABASE_PROTOCOL& database) {
  database_ = &database;
  instance_ = this;
  for (const auto type : {HiiNotifyType::kNewPack, HiiNotifyType::kRemovePack, HiiNotifyType::kAddPack}) {
    EFI_HANDLE registration = nullptr;
    RETURN_IF_ERROR(database.RegisterPackageNotify(&database, HiiPackageType::kForms, nullptr, HiiPackageNotify, type,
                                                   &registration));
    registrations_.push_back(registration);
  }
  return EFI_SUCCESS;
}

void PackageNotifications::Stop() {
  for (EFI_HANDLE registration : std::exchange(registrations_, {})) {
    database_->UnregisterPackageNotify(database_, registration);
  }
  changes_.clear();
}

std::vector<PackageNotifications::Change> PackageNotifications::Take() {
  const RaisedPriority exclusive(TPL_NOTIFY);
  return std::exchange(changes_, {});
}

EFI_STATUS PackageNotifications::HiiPackageNotify(HiiPackageType /*type*/, const EFI_GUID* /*package_guid*/,
                                                  const EFI_HII_PACKAGE_HEADER* /*package*/, EFI_HII_HANDLE handle,
                                                  HiiNotifyType notify_type) {
  const RaisedPriority exclusive(TPL_NOTIFY);
  auto& changes = instance_->changes_;
  auto change = std::ranges::find(changes, handle, &Change::handle);
  if (change == changes.end()) change = changes.insert(change, {handle, false});
  if (notify_type == HiiNotifyType::kNewPack) change->is_new = true;
  return EFI_SUCCESS;
}

}  // namespace vantrel::engine
