#pragma once

#include "platform/variable.h"

namespace vantrel {

// The optional features that a board switches on or off; not zero means yes.
struct BOARD_ITEM_CONTROL {
  uint8_t Reserved0;
  uint8_t EasyModeBootMenu;
  uint8_t Reserved2[5];
  uint8_t ShowKeyPrompt;
  uint8_t Reserved8;
  uint8_t HideMakerLogo;
  uint8_t Reserved10[11];
  uint8_t DriveMasterPassword;
  uint8_t Reserved22[2];
  uint8_t OnlineUpdate;
  uint8_t Reserved25[10];
};
static_assert(sizeof(BOARD_ITEM_CONTROL) == 35 && offsetof(BOARD_ITEM_CONTROL, ShowKeyPrompt) == 7);

inline constexpr EFI_GUID BOARD_ITEM_CONTROL_GUID = MakeGuid("0024FD50-3BC1-436C-BDDD-2C92515C1285");
inline constexpr Variable kBoardItemControl{u"SIBoardItemControl", BOARD_ITEM_CONTROL_GUID};

}  // namespace vantrel
