#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel::board {

// The board, and with it the driver and whatever they start, runs on a stack of its own: the 128 KiB that UEFI
// promises, and no more, filled beforehand with a pattern so that a debugger or the machine tests can read from the
// memory how deep the stack ever went.
inline constexpr size_t kOwnStackBytes = size_t{128} << 10;
inline constexpr unsigned long long kOwnStackPaint = 0x57A0C57A0C57A0C5ULL;

// Calls body(argument, lowest address of the stack) on that stack. If no memory is left for it, body(argument, 0) on
// the stack that the firmware gave.
using OwnStackBody = void (*)(const void* argument, uint64_t stack_base);
[[noreturn]] void RunOnOwnStack(OwnStackBody body, const void* argument);

}  // namespace vantrel::board
