// The ATA security feature set of one drive, which a platform driver puts on the drive's handle.
#pragma once

#include <array>

#include "platform/uefi/hii.h"

// ASCII, padded with zeros.
using HDD_PASSWORD = std::array<uint8_t, 33>;

enum class HddPasswordKind : uint16_t { kUser = 0, kMaster = 1 };

// Decides how setup labels the drive. Any other value numbers it by its place in the list.
enum class HddBusKind : uint32_t { kOther = 0, kNumberedPort = 1, kModelOnly = 2 };

struct HDD_SECURITY_PROTOCOL;

// The setup driver's record of a drive.
struct IDE_SECURITY_DEVICE {
  HDD_SECURITY_PROTOCOL* Interface;
  // Of the two strings, which are 0 for a drive that tells no model name.
  EFI_HII_HANDLE HiiHandle;
  EFI_STRING_ID ModelStringId;
  EFI_STRING_ID LabelStringId;
  bool Locked;
  bool UnlockedWithMaster;
  bool Prompted;
  // The last one that unlocked the drive.
  HDD_PASSWORD Password;
  EFI_HANDLE DeviceHandle;
};
static_assert(sizeof(IDE_SECURITY_DEVICE) == 64 && offsetof(IDE_SECURITY_DEVICE, Password) == 23);

struct HDD_SECURITY_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("F4F63529-281E-4040-A313-C1D6766384BE");
  using Self = HDD_SECURITY_PROTOCOL;

  enum Status : uint16_t { kSupported = 0x01, kEnabled = 0x02, kLocked = 0x04, kFrozen = 0x08, kCountExpired = 0x10 };
  enum PasswordFlag : uint32_t { kMasterPasswordSet = 1 << 16, kUserPasswordSet = 1 << 17 };

  EFI_STATUS(EFIAPI* GetSecurityStatus)(Self* self, uint16_t* status);
  EFI_STATUS(EFIAPI* SetPassword)(Self* self, HddPasswordKind kind, const HDD_PASSWORD* password, uint16_t revision);
  EFI_STATUS(EFIAPI* UnlockPassword)(Self* self, HddPasswordKind kind, const HDD_PASSWORD* password);
  EFI_STATUS(EFIAPI* DisablePassword)(Self* self, HddPasswordKind kind, const HDD_PASSWORD* password);
  EFI_STATUS(EFIAPI* FreezeLock)(Self* self);
  void* Unused5;
  EFI_STATUS(EFIAPI* GetPasswordFlags)(Self* self, uint32_t* flags);
  void* DeviceData;
  HddBusKind BusKind;
  // The setup driver fills these two in.
  const uint16_t* DeviceCount;
  IDE_SECURITY_DEVICE* const* DeviceList;
};
static_assert(sizeof(HDD_SECURITY_PROTOCOL) == 88 && offsetof(HDD_SECURITY_PROTOCOL, BusKind) == 64);

// Three protocols without an interface. The platform installs the first when there are drives to unlock; the setup
// driver answers with the second on the same handle, and installs or reinstalls the third after each pass.
inline constexpr EFI_GUID HDD_SECURITY_INIT_PROTOCOL = MakeGuid("AD77AE29-4C20-4FDD-8504-8176619B676A");
inline constexpr EFI_GUID HDD_DRIVE_DONE_PROTOCOL = MakeGuid("1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376");
inline constexpr EFI_GUID HDD_UNLOCK_DONE_PROTOCOL = MakeGuid("6DE538E4-E391-4881-806C-C8F966FBEE35");
