#include "engine/protocols/form_browser.h"

#include <algorithm>

#include "engine/config/config_string.h"
#include "engine/engine.h"
#include "engine/forms/package_lists.h"
#include "engine/values/special_values.h"
#include "platform/protocols/post_services.h"
#include "platform/result.h"
#include "platform/uefi/text_input.h"
#include "resources/string_ids.h"

namespace vantrel::engine {
namespace {

EFI_STATUS RefuseNestedForm(Engine& engine) {
  if (Dialogs* dialogs = engine.dialogs) {
    IgnoreStatus(dialogs
                     ->ShowMessageBox(engine.strings.OwnString(strings::kSendFormRefusedTitle),
                                      engine.strings.OwnString(strings::kSendFormRefusedMessage), kBoxOk)
                     .status(),
                 "the refusal is the status reported, whether or not the box could be shown");
  }
  return EFI_UNSUPPORTED;
}

// Two instances of one driver declare the same store; the one that is being called means its own.
std::optional<VariableIndex> FindBufferStore(Engine& engine, const EFI_GUID& guid, const char16_t* name) {
  const auto& variables = engine.tables.variables();
  std::optional<VariableIndex> found;
  for (VariableIndex index = 0; name && index < variables.size(); ++index) {
    const SetupVariable& variable = variables[index];
    if (variable.Has(SetupVariable::kEfiVarStore) || variable.Has(SetupVariable::kNameValue)) continue;
    if (variable.guid != guid || variable.name != name) continue;
    if (variable.handle == engine.callback_state.current_handle()) return index;
    found = index;
  }
  return found;
}

EFI_STATUS RetrieveValue(Engine& engine, VariableIndex index, size_t& size, char16_t* results) {
  auto value = Buffer::Allocate(engine.tables.variables()[index].size);
  if (!value) return value.status();
  engine.values.working().Read(index, 0, *value);
  const Text response = BlockResponse(0, *value);
  const size_t room = std::exchange(size, (response.size() + 1) * sizeof(char16_t));
  if (room < size) return EFI_BUFFER_TOO_SMALL;
  CopyText({results, response.size() + 1}, response);
  return EFI_SUCCESS;
}

EFI_STATUS SetValue(Engine& engine, VariableIndex index, TextView results) {
  // The header has no place here, but some drivers pass on what BlockToConfig gave them.
  const auto blocks = ParseConfigBlocks(ResponseElements(results).value_or(results));
  if (!blocks || blocks->empty()) return EFI_INVALID_PARAMETER;
  if (index == kLegacyOrderVariable && !SelectCurrentLegacyGroup(engine)) return EFI_SUCCESS;

  auto value = engine.values.CopyCachedVariable(index);
  if (!value) return value.status();
  for (const ConfigBlock& block : *blocks) {
    if (block.offset >= value->size()) continue;
    HexToBuffer(block.value, value->bytes().subspan(block.offset, std::min(block.width, value->size() - block.offset)));
  }
  return engine.values.WriteUntranslated(index, 0, *value);
}

}  // namespace

FormBrowser::FormBrowser(Engine& engine, FormBrowserHost& host)
    : engine_(engine), host_(host), table_{{SendForm, BrowserCallback}, this} {}

FormBrowser::~FormBrowser() {
  installed_.Uninstall();
  RestoreReplaced();
}

void FormBrowser::RestoreReplaced() {
  if (!replaced_) return;
  // Its handle went with it if it carried nothing else.
  if (std::ranges::count(LocateAllHandles(), replaced_handle_) == 0) replaced_handle_ = nullptr;
  IgnoreStatus(BootServices().InstallProtocolInterface(&replaced_handle_, &EFI_FORM_BROWSER2_PROTOCOL::kGuid,
                                                       EFI_NATIVE_INTERFACE, replaced_),
               "a browser that cannot be put back has no one left to tell on the way out");
  replaced_ = nullptr;
}

EFI_STATUS FormBrowser::ReplaceFormBrowser(EFI_HANDLE handle) {
  const EFI_GUID& guid = EFI_FORM_BROWSER2_PROTOCOL::kGuid;
  if (const auto handles = LocateHandles(guid); !handles.empty()) {
    auto* other = HandleProtocol<EFI_FORM_BROWSER2_PROTOCOL>(handles.front());
    if (!EFI_ERROR(BootServices().UninstallProtocolInterface(handles.front(), &guid, other))) {
      replaced_handle_ = handles.front();
      replaced_ = other;
    }
  }
  const EFI_STATUS status = installed_.Install(handle, &table_.table);
  // Without ours in its place, the platform keeps its own.
  if (EFI_ERROR(status)) RestoreReplaced();
  return status;
}

EFI_STATUS EFIAPI FormBrowser::SendForm(EFI_FORM_BROWSER2_PROTOCOL* self, const EFI_HII_HANDLE* handles, size_t count,
                                        const EFI_GUID* form_set, EFI_FORM_ID /*form*/,
                                        const EFI_SCREEN_DESCRIPTOR* /*screen*/, BrowserActionRequest* /*request*/) {
  FormBrowser& browser = Table::OwnerOf(self);
  Engine& engine = browser.engine_;
  if (engine.state.setup_ui_running) return RefuseNestedForm(engine);

  const EFI_STATUS status =
      handles && count != 0 ? browser.ShowForms({handles, count}, form_set) : EFI_INVALID_PARAMETER;
  engine.forms.DropHiiNotifications();
  engine.values.FreeStoredValues();
  return status;
}

EFI_STATUS FormBrowser::ShowForms(std::span<const EFI_HII_HANDLE> handles, const EFI_GUID* form_set) {
  host_.StartPostScreen();
  FormRequest request;
  if (form_set) request.form_set = *form_set;
  for (EFI_HII_HANDLE handle : handles) {
    // To the database, a null handle means every list.
    if (handle && ExportFormsPackage(engine_.hii.database(), handle)) request.handles.push_back(handle);
  }
  if (request.handles.empty()) return EFI_NOT_FOUND;
  if (!engine_.ui) return EFI_UNSUPPORTED;

  if (engine_.values.working().empty()) {
    engine_.values.FreeStoredValues();
    RETURN_IF_ERROR(engine_.values.BuildVariableCache());
  }
  // Input arrives through events, which a raised priority would hold off. The caller gets its own level back.
  const EFI_TPL caller_level = BootServices().RaiseTPL(TPL_HIGH_LEVEL);
  BootServices().RestoreTPL(TPL_APPLICATION);
  host_.FillBannerVersionStrings();
  if (auto* input = SystemTable().ConIn)
    IgnoreStatus(input->Reset(input, false), "keys left in a console that cannot be reset are read as typed");

  const bool enter_setup = engine_.state.enter_setup;
  host_.ClosePostKeyTimer();
  engine_.forms.SetRequest(std::move(request));
  const EFI_STATUS status = engine_.ui->RunGraphicalSetup();
  engine_.forms.ClearRequest();
  engine_.state.enter_setup = enter_setup;
  BootServices().RaiseTPL(caller_level);
  return status;
}

EFI_STATUS EFIAPI FormBrowser::BrowserCallback(EFI_FORM_BROWSER2_PROTOCOL* self, size_t* size, char16_t* results,
                                               bool retrieve, const EFI_GUID* guid, const char16_t* name) {
  Engine& engine = Table::OwnerOf(self).engine_;
  const CallbackState& state = engine.callback_state;
  if (!state.driver_call_running && !state.callback_active) return EFI_UNSUPPORTED;
  if (!size || (*size != 0 && !results)) return EFI_INVALID_PARAMETER;

  const auto index = guid ? FindBufferStore(engine, *guid, name) : state.current_tag();
  if (!index) return EFI_NOT_FOUND;
  if (*index >= engine.tables.variables().size()) return EFI_SUCCESS;
  const SetupVariable& variable = engine.tables.variables()[*index];
  if (variable.Has(SetupVariable::kEfiVarStore)) return EFI_INVALID_PARAMETER;
  if (engine.values.working().Get(*index).empty()) return EFI_SUCCESS;
  if (variable.Has(SetupVariable::kNameValue)) return EFI_UNSUPPORTED;
  return retrieve ? RetrieveValue(engine, *index, *size, results) : SetValue(engine, *index, ViewOf(results));
}

}  // namespace vantrel::engine
