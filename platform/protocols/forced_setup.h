// How a board stops a start for setup, for instance when it has lost its settings.
#pragma once

#include "platform/variable.h"

struct CMOS_FAIL_FLAG {
  uint8_t Reserved;
  // 1 until the user has been told that the settings were lost.
  uint8_t Failed;
};
inline constexpr vantrel::Variable kCmosFailFlag{u"CMOSfailflag", MakeGuid("C89DC9C7-5105-472C-A743-B1621E142B41")};

struct FORCED_SETUP_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("3EBBF3E6-455B-4526-8645-AE5DF327FBCD");
  static constexpr uint8_t kRequested = 1;
  // The prompt asks for setup by this status, or by setting its result to kRequested.
  static constexpr EFI_STATUS kEnterSetup{0x88000001};

  uint8_t Reserved0;
  // A delegated boot withdraws this request, but not the next.
  uint8_t Request;
  uint8_t UrgentRequest;
  EFI_STATUS(EFIAPI* Prompt)(uint8_t* result);
  void* Reserved1[2];
  void(EFIAPI* Prepare)();
};
static_assert(offsetof(FORCED_SETUP_PROTOCOL, Prompt) == 8 && offsetof(FORCED_SETUP_PROTOCOL, Prepare) == 32);

struct FORCED_SETUP_POLICY_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("E9B69347-0A01-43BE-99C1-85C0E146D4E0");

  // EFI_SUCCESS when the prompt may run.
  EFI_STATUS(EFIAPI* AllowPrompt)(FORCED_SETUP_PROTOCOL* forced_setup);
};
