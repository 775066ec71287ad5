#include "boot/drives/drive_passwords.h"

#include <algorithm>

#include "platform/bytes.h"

namespace vantrel::boot {
namespace {

struct DrivePassword {
  explicit DrivePassword(TextView text) {
    std::ranges::transform(text.substr(0, bytes.size()), bytes.begin(),
                           [](char16_t character) { return static_cast<uint8_t>(ToUpperAscii(character)); });
  }
  DrivePassword(const DrivePassword&) = delete;
  DrivePassword& operator=(const DrivePassword&) = delete;
  ~DrivePassword() { Wipe(bytes); }

  HDD_PASSWORD bytes{};
};

}  // namespace

EFI_STATUS UnlockHdd(TextView text, IDE_SECURITY_DEVICE& drive, HddPasswordKind kind) {
  const DrivePassword password(text);
  if (EFI_ERROR(drive.Interface->UnlockPassword(drive.Interface, kind, &password.bytes))) return EFI_ACCESS_DENIED;
  drive.Password = password.bytes;
  drive.Locked = false;
  if (kind == HddPasswordKind::kMaster) drive.UnlockedWithMaster = true;
  return EFI_SUCCESS;
}

EFI_STATUS ChangeHddPassword(TextView text, const IDE_SECURITY_DEVICE& drive, HddPasswordKind kind) {
  HDD_SECURITY_PROTOCOL* security = drive.Interface;
  uint16_t state = 0;
  if (EFI_ERROR(security->GetSecurityStatus(security, &state))) return EFI_DEVICE_ERROR;
  if (state & HDD_SECURITY_PROTOCOL::kLocked) return EFI_ACCESS_DENIED;

  const DrivePassword password(text);
  const EFI_STATUS status = text.empty() ? security->DisablePassword(security, kind, &drive.Password)
                                         : security->SetPassword(security, kind, &password.bytes, 0);
  return EFI_ERROR(status) ? EFI_ACCESS_DENIED : EFI_SUCCESS;
}

}  // namespace vantrel::boot
