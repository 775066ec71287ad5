#include "engine/hooks/flash_update_reset.h"

#include "platform/firmware.h"

namespace vantrel::engine {

void ResetOnFlashUpdateBoot() {
  if (GetBootMode() == BOOT_ON_FLASH_UPDATE) ResetSystem(EfiResetCold);
}

}  // namespace vantrel::engine
