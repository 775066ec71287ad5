#pragma once

namespace vantrel::engine {

// A start for a flash update leaves the flash part unlocked, so it must never go on to boot anything.
void ResetOnFlashUpdateBoot();

}  // namespace vantrel::engine
