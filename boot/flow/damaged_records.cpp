#include "boot/flow/damaged_records.h"

#include "engine/engine.h"
#include "platform/debug.h"
#include "platform/password_record.h"
#include "resources/string_ids.h"
#include "textui/text_ui.h"

namespace vantrel::boot {
namespace {

// An older firmware left the record one byte short; every other size but the whole one is damage.
bool IsDamagedPasswordRecord(size_t size) {
  return size != sizeof(ORLOKESH_SETUP) && size + 1 != sizeof(ORLOKESH_SETUP);
}

// Before the POST screen is drawn: the logo would hide the line until the user leaves it.
void Report(textui::TextUi& ui, EFI_STRING_ID line) {
  ui.post_screen.HideLogo();
  ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, kDamagedRecordCode);
  const Text text = ui.engine.strings.OwnString(line);
  ui.messages.PrintPostMessage(text, textui::MessageArea::Flow::kWholeLine);
}

}  // namespace

void ReportDamagedRecords(textui::TextUi& ui, bool settings_repaired) {
  engine::ValueCaches& values = ui.engine.values;
  if (auto stored = values.GetSetupVariable(engine::kPasswordVariable);
      stored && IsDamagedPasswordRecord(stored->size())) {
    Wipe(stored->bytes());
    const EFI_STATUS status = kPasswordRecord.Delete();
    // A working copy made before now holds the damage too; an empty entry has the next reload complete the record.
    if (!EFI_ERROR(status) && !values.working().empty()) values.working().Entry(engine::kPasswordVariable) = Buffer();
    Debug("setup: password record of %u bytes cleared: %r", static_cast<uint32_t>(stored->size()), status);
    Report(ui, strings::kPasswordsDamaged);
  }
  const auto misfits = values.FindMisfitVariables();
  for (const engine::VariableIndex index : misfits) Debug("setup: variable %u is stored at a wrong size", index);
  if (!misfits.empty() || settings_repaired) Report(ui, strings::kSettingsDamaged);
}

}  // namespace vantrel::boot
