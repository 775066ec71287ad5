#pragma once

#include <deque>

#include "platform/adapters/digest.h"
#include "platform/protocol.h"
#include "platform/protocols/hdd_security.h"
#include "platform/variable.h"

namespace vantrel::board {

// Stands for the security feature set of one drive, which QEMU's disks lack. The digests of its passwords are kept in
// a variable, and it is locked after each start while it has a user password. Its blocks can be read all the same.
class SecuredDrive {
 public:
  SecuredDrive(EFI_HANDLE handle, uint16_t port);
  SecuredDrive(const SecuredDrive&) = delete;
  SecuredDrive& operator=(const SecuredDrive&) = delete;

  uint16_t Status() const;

 private:
  using Security = HDD_SECURITY_PROTOCOL;
  using Table = BoundProtocol<Security, SecuredDrive>;

  static EFI_STATUS EFIAPI GetSecurityStatus(Security* self, uint16_t* status);
  static EFI_STATUS EFIAPI SetPassword(Security* self, HddPasswordKind kind, const HDD_PASSWORD* password, uint16_t);
  static EFI_STATUS EFIAPI UnlockPassword(Security* self, HddPasswordKind kind, const HDD_PASSWORD* password);
  static EFI_STATUS EFIAPI DisablePassword(Security* self, HddPasswordKind kind, const HDD_PASSWORD* password);
  static EFI_STATUS EFIAPI FreezeLock(Security* self);
  static EFI_STATUS EFIAPI GetPasswordFlags(Security* self, uint32_t* flags);

  Variable Store() const;
  bool Has(HddPasswordKind kind) const { return digests_[static_cast<size_t>(kind)] != Sha256Digest{}; }
  bool Accepts(HddPasswordKind kind, const HDD_PASSWORD& password) const;
  EFI_STATUS Keep(HddPasswordKind kind, const Sha256Digest& digest);

  const Text store_name_;
  // By kind; zeros for none.
  std::array<Sha256Digest, 2> digests_;
  bool locked_;
  bool frozen_ = false;
  int wrong_passwords_ = 0;
  Table table_;
  InstalledProtocol installed_;
};

// The platform driver that finds those drives.
class DriveSecurity {
 public:
  // Takes on the fixed SATA disks that are new, and has the setup driver unlock them.
  void AttachDrives();

  const std::deque<SecuredDrive>& drives() const { return drives_; }

 private:
  std::deque<SecuredDrive> drives_;
  InstalledProtocol request_;
};

}  // namespace vantrel::board
