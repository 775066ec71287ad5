#pragma once

#include <vector>

#include "platform/uefi/hii_database.h"

namespace vantrel::engine {

// Notes which package lists had packages of one type added, changed or removed. The notifications come from inside
// other drivers' calls, so they touch nothing else; and since only a list's last state matters, each is noted once.
// The notify function gets no context, so an image has one watch of each type at a time: the one started last.
template <HiiPackageType kPackageType>
class PackageNotifications {
 public:
  struct Change {
    EFI_HII_HANDLE handle;
    // The list was published, rather than updated. Its handle may be that of one which was removed just before.
    bool is_new;
  };

  PackageNotifications() = default;
  PackageNotifications(const PackageNotifications&) = delete;
  PackageNotifications& operator=(const PackageNotifications&) = delete;
  ~PackageNotifications() { Stop(); }

  // Fails, watching nothing, when the database refuses any of the registrations.
  EFI_STATUS Start(EFI_HII_DATABASE_PROTOCOL& database);
  // Also forgets the changes.
  void Stop();

  bool watching() const { return database_ != nullptr; }
  EFI_HII_DATABASE_PROTOCOL* database() const { return database_; }

  // In the order in which they began.
  std::vector<Change> Take();

 private:
  static EFI_STATUS EFIAPI HiiPackageNotify(HiiPackageType type, const EFI_GUID* package_guid,
                                            const EFI_HII_PACKAGE_HEADER* package, EFI_HII_HANDLE handle,
                                            HiiNotifyType notify_type);

  static inline PackageNotifications* instance_ = nullptr;

  EFI_HII_DATABASE_PROTOCOL* database_ = nullptr;
  std::vector<EFI_HANDLE> registrations_;
  std::vector<Change> changes_;
};

using FormPackageNotifications = PackageNotifications<HiiPackageType::kForms>;
using StringPackageNotifications = PackageNotifications<HiiPackageType::kStrings>;

}  // namespace vantrel::engine
