/*
 * Finds a byte of a variable's working copy by GUID, name and offset, and keeps a pointer to it so
 * that Set writes in place.
 */
#include "app/board/working_byte.h"

#include "engine/engine.h"

namespace vantrel::app {

WorkingByte::WorkingByte(engine::Engine& engine, const Variable& variable, size_t offset) {
  const auto& variables = engine.tables.variables();
  for (engine::VariableIndex index = 0; index < variables.size(); ++index) {
    if (variables[index].guid != variable.guid || variables[index].name != variable.name) continue;
    const Bytes value = engine.values.working().Get(index);
    // An offset past the end leaves the pointer null, and Set then does nothing.
    if (offset < value.size()) byte_ = const_cast<uint8_t*>(&value[offset]);
    return;
  }
}

}  // namespace vantrel::app
