#include "engine/defaults/page_defaults.h"

#include "engine/engine.h"
#include "engine/ifr/accessors.h"

namespace vantrel::engine {
namespace {

EFI_STATUS ApplyControlDefault(VariableCache& set, const Control& control, const SetupVariable& variable, size_t offset,
                               Bytes value) {
  if (value.empty()) return EFI_SUCCESS;
  // A variable that its store lacks is made whole, so that its owner finds the size that it declared.
  if (set.Get(control.variable).empty()) RETURN_IF_ERROR(set.Entry(control.variable).Resize(variable.size));
  return WriteDefault(set, control.variable, offset, value);
}

}  // namespace

EFI_STATUS WriteDefault(VariableCache& cache, VariableIndex index, size_t offset, Bytes value) {
  const size_t secret = SecretSize(index);
  if (offset + value.size() <= secret) return EFI_SUCCESS;
  const size_t skipped = offset < secret ? secret - offset : 0;
  return cache.Write(index, offset + skipped, value.subspan(skipped));
}

EFI_STATUS ApplyPageDefaults(Engine& engine, const Page& page) {
  const auto& variables = engine.tables.variables();
  for (const auto& control : page.controls) {
    if (control->variable >= variables.size() || IsTranslatedVariable(control->variable)) continue;
    if (control->opcode().empty()) continue;
    const size_t offset = GetVarStoreOffset(*control);
    if (offset == kNoVarStoreOffset) continue;

    const SetupVariable& variable = variables[control->variable];
    RETURN_IF_ERROR(ApplyControlDefault(engine.values.manufacturing_defaults(), *control, variable, offset,
                                        control->manufacturing_default));
    RETURN_IF_ERROR(
        ApplyControlDefault(engine.values.standard_defaults(), *control, variable, offset, control->standard_default));
  }
  return EFI_SUCCESS;
}

}  // namespace vantrel::engine
