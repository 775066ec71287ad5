// The hook entries that pass a moment of the start on to the board. Each does nothing on a board without its protocol.
#pragma once

namespace vantrel::boot {

// Does not return when another driver has asked for a reset.
void ProcessPendingReset();

void NotifyPostKeyPoll();
void NotifyBootFallbackAtSetupEntry();
void NotifyBeforeEfiBoot();
void NotifyAfterEfiBoot();

}  // namespace vantrel::boot
