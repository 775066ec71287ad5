// What the password prompts signal to other drivers, each by installing a null interface and taking it away again.
#pragma once

#include "platform/uefi/base.h"

inline constexpr EFI_GUID PASSWORD_PROMPT_START_GUID = MakeGuid("073E7E01-2611-4E85-B896-A3B6767CBA00");
// One of these three follows,
inline constexpr EFI_GUID PASSWORD_USER_ACCESS_GUID = MakeGuid("AB1404CA-4801-4208-98BF-30D521DAD4D3");
inline constexpr EFI_GUID PASSWORD_FULL_ACCESS_GUID = MakeGuid("541D5A75-95EE-43C7-9E5D-2394DC486249");
inline constexpr EFI_GUID PASSWORD_PROMPT_FAILED_GUID = MakeGuid("D69240C0-DD40-4F2D-9863-4848DA6E615F");
// and then this.
inline constexpr EFI_GUID PASSWORD_PROMPT_END_GUID = MakeGuid("B9B038B0-E2B6-4AAB-9435-4165ECFED032");

// Around the prompt of each locked drive.
inline constexpr EFI_GUID HDD_PROMPT_START_GUID = MakeGuid("8E8D584A-6E32-44BF-B96E-1D2707C4EB5C");
inline constexpr EFI_GUID HDD_PROMPT_END_GUID = MakeGuid("E22AF903-FD6F-4D22-94CE-F849C614C345");
