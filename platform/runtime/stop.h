#pragma once

namespace vantrel::runtime {

// Reports `reason` through the status-code channel and halts, without writing a variable or a file: after a fault of
// this kind, nothing in memory can be trusted to be worth storing.
[[noreturn]] void Stop(const char* reason);
[[noreturn]] void StopOutOfMemory();

}  // namespace vantrel::runtime
