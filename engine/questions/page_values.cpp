#include "engine/questions/page_values.h"

#include <algorithm>
#include <map>

#include "engine/defaults/setup_actions.h"
#include "engine/engine.h"
#include "engine/questions/control_value.h"
#include "engine/questions/date_time.h"

namespace vantrel::engine {
namespace {

constexpr size_t kNoStorageOffset = 0xFFFF;

using Ranges = std::vector<ValueRange>;

// Where the questions of a page, and of every page that it leads to, keep their values.
std::map<VariableIndex, Ranges> CollectRanges(const FormTables& tables, PageIndex first) {
  std::map<VariableIndex, Ranges> ranges;
  std::vector<bool> visited(tables.pages().size());
  std::vector<PageIndex> waiting{first};
  while (!waiting.empty()) {
    const PageIndex index = waiting.back();
    waiting.pop_back();
    if (index >= visited.size() || visited[index] || !tables.pages()[index].present()) continue;
    visited[index] = true;

    for (const auto& control : tables.pages()[index].controls) {
      if (control->type == ControlType::kGoto || control->type == ControlType::kReference) {
        // A link to a missing form points at the root, and from there the walk would reach every page there is.
        if (control->destination_page != kRootPage) waiting.push_back(control->destination_page);
        continue;
      }
      const ValueRange range = StoredValueRange(*control);
      if (range.width == 0 || range.offset == kNoStorageOffset || IsKeptByClock(*control)) continue;
      if (control->variable < tables.variables().size()) ranges[control->variable].push_back(range);
    }
  }
  return ranges;
}

// What there is of the range.
Bytes Clip(Bytes value, ValueRange range) {
  const Bytes rest = value.subspan(std::min(range.offset, value.size()));
  return rest.first(std::min(range.width, rest.size()));
}

EFI_STATUS Submit(Engine& engine, VariableIndex index, const Ranges& ranges) {
  if (engine.tables.variables()[index].Has(SetupVariable::kNeverWritten)) return EFI_SUCCESS;
  // Choosing one entry of an order moves the others, so it is saved whole.
  if (IsTranslatedVariable(index)) return SaveVariable(engine, index);

  auto stored = engine.values.GetSetupVariable(index);
  // With nothing stored there are no other bytes to keep, and the variable must not be created cut short.
  if (stored.status() == EFI_NOT_FOUND) return SaveVariable(engine, index);
  if (!stored) return stored.status();

  for (const ValueRange& range : ranges) {
    const Bytes value = Clip(engine.values.working().Get(index), range);
    if (value.empty()) continue;
    RETURN_IF_ERROR(stored->Resize(std::max(stored->size(), range.offset + value.size())));
    CopyBytes(stored->bytes().subspan(range.offset), value);
  }
  return engine.values.WriteStoreIfChanged(index, stored->bytes());
}

EFI_STATUS Discard(Engine& engine, VariableIndex index, const Ranges& ranges) {
  if (IsTranslatedVariable(index)) {
    engine.values.RefreshStoredValue(index);
    return EFI_SUCCESS;
  }

  const auto stored = engine.values.GetSetupVariable(index);
  if (!stored) return stored.status() == EFI_NOT_FOUND ? EFI_SUCCESS : stored.status();
  for (const ValueRange& range : ranges) {
    const Bytes value = Clip(stored->bytes(), range);
    if (value.empty()) continue;
    RETURN_IF_ERROR(engine.values.WriteCacheBytes(engine.values.working(), index, range.offset, value));
  }
  return EFI_SUCCESS;
}

EFI_STATUS ForEachVariable(Engine& engine, PageIndex page,
                           EFI_STATUS (&action)(Engine&, VariableIndex, const Ranges&)) {
  const auto record = engine.tables.GetPageRecord(page);
  if (!record) return record.status();
  if (!(*record)->present()) return EFI_NOT_FOUND;

  EFI_STATUS first_failure = EFI_SUCCESS;
  for (const auto& [index, ranges] : CollectRanges(engine.tables, page)) {
    const EFI_STATUS status = action(engine, index, ranges);
    if (!EFI_ERROR(first_failure)) first_failure = status;
  }
  return first_failure;
}

}  // namespace

EFI_STATUS SubmitPageValues(Engine& engine, PageIndex page) { return ForEachVariable(engine, page, Submit); }

EFI_STATUS DiscardPageValues(Engine& engine, PageIndex page) { return ForEachVariable(engine, page, Discard); }

}  // namespace vantrel::engine
