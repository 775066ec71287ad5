// The five global variables that the stock firmware resets or write-protects at every start, kept under a GUID of the
// board's, for the board, the setup driver and the operating system alike.
#pragma once

#include "platform/uefi/runtime_services.h"

namespace vantrel::board {

// Puts the wrappers in the table's variable services, keeping the stock ones beneath them.
void WrapVariableServices(EFI_RUNTIME_SERVICES& table);
// From now on an operating system is the caller: the names that only the firmware writes are refused to it.
void RefuseReadOnlyVariables();
// At the operating system's switch to addresses of its own, the stock services beneath are moved too.
void ConvertVariableServices(decltype(EFI_RUNTIME_SERVICES::ConvertPointer) convert);

}  // namespace vantrel::board
