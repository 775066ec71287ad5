// The callback of LaunchUserProfileTool. The format of a profile is the launching driver's own.
#pragma once

#include "platform/uefi/base.h"

enum class ProfileMode : size_t { kImport = 0, kExport = 1 };

// What became of an import. Any other value is a failure too.
enum class ProfileResult : int32_t {
  kLoaded = 0,
  kDamaged = -1,
  kOtherPlatform = -2,
  kOtherCpuFamily = -3,
  kOtherVersion = -4,
};

// An import gets the file's bytes. An export gives bytes that stay the launcher's, or none when it fails.
using USER_PROFILE_CALLBACK = ProfileResult(EFIAPI*)(ProfileMode mode, size_t* size, void** data);
