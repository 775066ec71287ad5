// The language and the orders, whose controls see something other than what the store holds.
#pragma once

#include "engine/data/variable.h"
#include "platform/buffer.h"

namespace vantrel::engine {

struct Engine;

// The whole new entry of such a variable after a control wrote `value` at `offset` of the entry `current`.
Result<Buffer> TranslateSpecialValue(Engine& engine, VariableIndex index, Bytes current, size_t offset, Bytes value);

// The language code that a value of the language variable holds.
std::string LanguageCodeOf(Bytes value);
// Overwrites `destination` with the language's position among those on offer, if it is one of them.
void LanguageCodeToIndex(Engine& engine, Bytes code, MutableBytes destination);

// Turns an order as it is stored into the working form. Other variables stay as they are.
void MarkDisabledEntries(Engine& engine, VariableIndex index, MutableBytes value);

// Writes the option of the legacy group that the boot page shows to the boot-now variable. False when there is none.
bool SelectCurrentLegacyGroup(Engine& engine);

}  // namespace vantrel::engine
