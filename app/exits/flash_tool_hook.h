#pragma once

#include "app/core/page.h"
#include "platform/firmware.h"

namespace vantrel::app {

// A session's way to the flash tool, which belongs to the layer above.
struct FlashToolHook {
  explicit FlashToolHook(Session& session) {}

  Action open = [] {};
};

// The machine was started to be flashed, so there are no setup pages behind the tool.
inline bool IsUpdateBootMode() {
  return GetBootMode() == BOOT_ON_FLASH_UPDATE || GetBootMode() == BOOT_IN_RECOVERY_MODE;
}

}  // namespace vantrel::app
