// Stores that another driver keeps, reached through HII configuration routing.
#pragma once

#include "engine/data/variable.h"
#include "platform/buffer.h"

namespace vantrel::engine {

struct Engine;

// The driver that published the variable's package list. Fails when that list is gone.
Result<EFI_HANDLE> FindVarStoreDriver(Engine& engine, const SetupVariable& variable);

// "GUID=...&NAME=...&PATH=..." with the device path of the driver that declared the variable.
Result<Text> BuildVarStoreConfigHeader(Engine& engine, const SetupVariable& variable);

// `size` bytes from `offset`, or fewer when the driver answers with fewer. A name/value store gives its whole value,
// and at least the variable's size.
Result<Buffer> ReadVarStoreConfig(Engine& engine, const SetupVariable& variable, size_t offset, size_t size);

EFI_STATUS WriteVarStoreConfig(Engine& engine, const SetupVariable& variable, Bytes value);

// Replaces the form browser's copy of a buffer store. The browser allows that only while it is calling a driver.
EFI_STATUS BrowserGetSetVarStore(Bytes value, const EFI_GUID& guid, const char16_t* name);

}  // namespace vantrel::engine
