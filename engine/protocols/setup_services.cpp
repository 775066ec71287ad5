#include "engine/protocols/setup_services.h"

#include <algorithm>

#include "engine/defaults/setup_actions.h"
#include "engine/engine.h"
#include "platform/byte_writer.h"
#include "platform/debug.h"
#include "platform/pool.h"
#include "platform/protocols/post_services.h"
#include "platform/result.h"

namespace vantrel::engine {
namespace {

SetupServices* instance = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// The working copy's entries are handed out as they are, so that a caller sees each later change.
static_assert(sizeof(Buffer) == sizeof(VARIABLE_CACHE));

ByteVector BuildVariableList(const std::deque<SetupVariable>& variables) {
  const size_t first = AlignUp((variables.size() + 1) * sizeof(uint32_t), alignof(SETUP_VARIABLE));
  ByteWriter list;
  list.U32(variables.size());
  for (size_t i = 0; i < variables.size(); ++i) list.U32(first + i * sizeof(SETUP_VARIABLE));
  list.Zeros(first - list.size());
  for (const SetupVariable& variable : variables) {
    SETUP_VARIABLE record{};
    record.Guid = variable.guid;
    CopyText(record.Name, variable.name);
    record.Attributes = variable.attributes;
    record.VarStoreId = variable.var_store_id;
    record.Flags = variable.flags;
    record.Handle = reinterpret_cast<uintptr_t>(variable.handle);
    record.Size = variable.size;
    list.Write(record);
  }
  return list.Take();
}

// The protocol outlives a visit to setup, and the working copy does not.
EFI_STATUS EnsureWorkingCopy(Engine& engine) {
  if (engine.values.working().empty()) return engine.values.BuildVariableCache();
  engine.values.working().Resize(engine.tables.variables().size());
  return EFI_SUCCESS;
}

}  // namespace

SetupServices::SetupServices(Engine& engine)
    : engine_(engine), table_{GetSetupTables,        SetSetupVariable,   GetSetupVariable, ShowStringMessageBox,
                              FindCachedVariable,    GetTextEntryState,  Reserved,         ShowTextInputDialog,
                              LaunchUserProfileTool, LoadDefaultsQuietly} {
  instance = this;
}

void SetupServices::InstallSetupServices() {
  const EFI_STATUS status = installed_ ? EFI_SUCCESS : installed_.Install(engine_.image, &table_);
  if (EFI_ERROR(status)) return Debug("setup: install the setup services: %r", status);
  SignalProtocolEvent(SETUP_SERVICES_READY_GUID);
}

EFI_STATUS EFIAPI SetupServices::GetSetupTables(SETUP_TABLES* tables) {
  if (!tables) return EFI_INVALID_PARAMETER;
  Engine& engine = instance->engine_;
  RETURN_IF_ERROR(EnsureWorkingCopy(engine));
  // Into the same memory where that fits: an earlier caller may still hold it.
  const ByteVector list = BuildVariableList(engine.tables.variables());
  instance->variable_list_.assign(list.begin(), list.end());
  *tables = {reinterpret_cast<VARIABLE_CACHE*>(engine.values.working().data()), instance->variable_list_.data()};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetupServices::SetSetupVariable(uint32_t index, const void* value, size_t size) {
  if (!value) return EFI_INVALID_PARAMETER;
  return instance->engine_.values.SetSetupVariable(index, BytesAt(value, size));
}

void* EFIAPI SetupServices::GetSetupVariable(uint32_t index, size_t* size) {
  const auto value = instance->engine_.values.GetSetupVariable(index);
  void* copy = value ? CopyToPool(*value) : nullptr;
  if (size) *size = copy ? value->size() : 0;
  return copy;
}

uint8_t EFIAPI SetupServices::ShowStringMessageBox(const STRING_MESSAGE* message, uint8_t type) {
  Dialogs* dialogs = instance->engine_.dialogs;
  if (!dialogs || !message) return SETUP_SERVICES_PROTOCOL::kNoButton;
  HiiStrings& strings = instance->engine_.strings;
  const Text title = strings.GetStringBestLanguage(message->Handle, message->Title).value_or({});
  const Text text = strings.GetStringBestLanguage(message->Handle, message->Message).value_or({});
  return dialogs->ShowMessageBox(title, text, type).value_or(SETUP_SERVICES_PROTOCOL::kNoButton);
}

EFI_STATUS EFIAPI SetupServices::FindCachedVariable(const char16_t* name, const EFI_GUID* guid, void** value,
                                                    size_t* size) {
  if (!name || !guid || !value || !size) return EFI_INVALID_PARAMETER;
  Engine& engine = instance->engine_;
  const auto& variables = engine.tables.variables();
  const auto found = std::ranges::find_if(
      variables, [&](const SetupVariable& variable) { return variable.guid == *guid && variable.name == name; });
  if (found == variables.end()) return EFI_NOT_FOUND;
  const auto index = static_cast<VariableIndex>(found - variables.begin());
  RETURN_IF_ERROR(EnsureWorkingCopy(engine));

  Buffer& entry = engine.values.working().Entry(index);
  *value = entry.data();
  *size = entry.size();
  return EFI_SUCCESS;
}

uint8_t EFIAPI SetupServices::GetTextEntryState() {
  SetupUi* ui = instance->engine_.ui;
  return ui ? ui->GetTextEntryState() : 0;
}

EFI_STATUS EFIAPI SetupServices::ShowTextInputDialog(EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID message,
                                                     char16_t* text, size_t size) {
  SetupUi* ui = instance->engine_.ui;
  return ui ? ui->ShowTextInputDialog(handle, title, message, text, size) : EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI SetupServices::LaunchUserProfileTool(void* callback) {
  Engine& engine = instance->engine_;
  if (!engine.ui) return EFI_LOAD_ERROR;
  if (engine.ui->RunUserProfilePage(callback)) return EFI_SUCCESS;
  if (engine.dialogs) {
    IgnoreStatus(engine.dialogs
                     ->ShowMessageBox(engine.strings.OwnString(strings::kProfileLaunchFailedTitle),
                                      engine.strings.OwnString(strings::kProfileLaunchFailedMessage), kBoxOk)
                     .status(),
                 "the failed launch is the status reported, whether or not the box could be shown");
  }
  return EFI_LOAD_ERROR;
}

// The slot has no status for its callers, so a failure is told on the debug port.
void EFIAPI SetupServices::LoadDefaultsQuietly() {
  const EFI_STATUS status = LoadDefaults(instance->engine_, instance->engine_.values.standard_defaults());
  if (EFI_ERROR(status)) Debug("setup: load the standard defaults: %r", status);
}

}  // namespace vantrel::engine
