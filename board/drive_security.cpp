#include "board/drive_security.h"

#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/result.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/disk_info.h"

namespace vantrel::board {
namespace {

constexpr EFI_GUID kStoreGuid = MakeGuid("B4E07A19-5C36-4D82-9F41-0A8D63C2E57B");
constexpr int kMaxWrongPasswords = 5;

}  // namespace

SecuredDrive::SecuredDrive(EFI_HANDLE handle, uint16_t port)
    : store_name_(Format(u"DriveSecurity%d", port)),
      digests_(Store().ReadAs<decltype(digests_)>().value_or(decltype(digests_){})),
      locked_(Has(HddPasswordKind::kUser)),
      table_{{GetSecurityStatus, SetPassword, UnlockPassword, DisablePassword, FreezeLock, nullptr, GetPasswordFlags},
             this} {
  if (HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle)) table_.table.BusKind = HddBusKind::kNumberedPort;
  IgnoreStatus(installed_.Install(handle, &table_.table),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
}

Variable SecuredDrive::Store() const { return {store_name_.c_str(), kStoreGuid, kStoredBootOnly}; }

uint16_t SecuredDrive::Status() const {
  uint16_t status = Security::kSupported;
  if (Has(HddPasswordKind::kUser)) status |= Security::kEnabled;
  if (locked_) status |= Security::kLocked;
  if (frozen_) status |= Security::kFrozen;
  if (wrong_passwords_ >= kMaxWrongPasswords) status |= Security::kCountExpired;
  return status;
}

bool SecuredDrive::Accepts(HddPasswordKind kind, const HDD_PASSWORD& password) const {
  return !frozen_ && wrong_passwords_ < kMaxWrongPasswords && Sha256(password) == digests_[static_cast<size_t>(kind)];
}

EFI_STATUS SecuredDrive::Keep(HddPasswordKind kind, const Sha256Digest& digest) {
  if (locked_ || frozen_) return EFI_DEVICE_ERROR;
  auto digests = digests_;
  digests[static_cast<size_t>(kind)] = digest;
  RETURN_IF_ERROR(Store().WriteAs(digests));
  digests_ = digests;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SecuredDrive::GetSecurityStatus(Security* self, uint16_t* status) {
  *status = Table::OwnerOf(self).Status();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SecuredDrive::SetPassword(Security* self, HddPasswordKind kind, const HDD_PASSWORD* password,
                                            uint16_t) {
  return Table::OwnerOf(self).Keep(kind, Sha256(*password));
}

EFI_STATUS EFIAPI SecuredDrive::UnlockPassword(Security* self, HddPasswordKind kind, const HDD_PASSWORD* password) {
  SecuredDrive& drive = Table::OwnerOf(self);
  if (!drive.Accepts(kind, *password)) {
    ++drive.wrong_passwords_;
    return EFI_DEVICE_ERROR;
  }
  drive.locked_ = false;
  return EFI_SUCCESS;
}

// Either password turns security off, and the master password stays for the next time.
EFI_STATUS EFIAPI SecuredDrive::DisablePassword(Security* self, HddPasswordKind kind, const HDD_PASSWORD* password) {
  SecuredDrive& drive = Table::OwnerOf(self);
  return drive.Accepts(kind, *password) ? drive.Keep(HddPasswordKind::kUser, {}) : EFI_DEVICE_ERROR;
}

EFI_STATUS EFIAPI SecuredDrive::FreezeLock(Security* self) {
  SecuredDrive& drive = Table::OwnerOf(self);
  if (drive.locked_) return EFI_DEVICE_ERROR;
  drive.frozen_ = true;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SecuredDrive::GetPasswordFlags(Security* self, uint32_t* flags) {
  const SecuredDrive& drive = Table::OwnerOf(self);
  *flags = 0;
  if (drive.Has(HddPasswordKind::kUser)) *flags |= Security::kUserPasswordSet;
  if (drive.Has(HddPasswordKind::kMaster)) *flags |= Security::kMasterPasswordSet;
  return EFI_SUCCESS;
}

void DriveSecurity::AttachDrives() {
  for (EFI_HANDLE handle : LocateHandles(EFI_BLOCK_IO_PROTOCOL::kGuid)) {
    const EFI_BLOCK_IO_MEDIA& media = *HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle)->Media;
    const auto path = DevicePath::OfHandle(handle);
    if (!path || media.LogicalPartition || media.RemovableMedia) continue;
    const auto port = path->Find(DeviceNodeKind::kSata);
    if (!port || HandleProtocol<HDD_SECURITY_PROTOCOL>(handle)) continue;
    drives_.emplace_back(handle, ByteReader(port->data()).U16());
  }
  if (!drives_.empty())
    IgnoreStatus(request_.Install(nullptr, HDD_SECURITY_INIT_PROTOCOL, nullptr),
                 "without the request the driver leaves the drives locked, as on a board without security");
}

}  // namespace vantrel::board
