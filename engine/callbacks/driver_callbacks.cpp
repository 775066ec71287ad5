#include "engine/callbacks/driver_callbacks.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ifr/accessors.h"
#include "engine/questions/control_value.h"
#include "engine/questions/password.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/scoped.h"

namespace vantrel::engine {
namespace {

using enum IfrOpcode;

bool CanBeAskedFor(BrowserAction action) {
  using enum BrowserAction;
  return action == kChanging || action == kRetrieve || action == kFormOpen || action == kFormClose ||
         action == kDefaultStandard || action == kDefaultManufacturing;
}

// A driver that does not know the question, or the action, has nothing against the value.
bool IsRefusal(EFI_STATUS status) { return EFI_ERROR(status) && status != EFI_UNSUPPORTED && status != EFI_NOT_FOUND; }

// A row that setup made up itself, and that no driver knows.
bool IsPlaceholder(const Control& control) { return reinterpret_cast<uintptr_t>(control.handle) == UINTPTR_MAX; }

std::optional<IfrType> ValueTypeOf(Opcode question) {
  switch (question.code()) {
    case kOneOf:
    case kNumeric: return static_cast<IfrType>(question.U8(field::kKindFlags) & EFI_IFR_NUMERIC_SIZE);
    case kCheckbox: return IfrType::kBoolean;
    case kPassword:
    case kString: return IfrType::kString;
    case kAction: return IfrType::kAction;
    case kRef: return IfrType::kRef;
    case kDate: return IfrType::kDate;
    case kTime: return IfrType::kTime;
    case kOrderedList: return IfrType::kBuffer;
    default: return std::nullopt;
  }
}

Result<EFI_HII_CONFIG_ACCESS_PROTOCOL*> FindConfigAccess(HiiProtocols& hii, EFI_HII_HANDLE handle) {
  RETURN_IF_ERROR(hii.LocateHiiProtocols());
  EFI_HANDLE driver = nullptr;
  RETURN_IF_ERROR(hii.database().GetPackageListHandle(&hii.database(), handle, &driver));
  auto* access = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(driver);
  if (!access || !access->Callback) return EFI_UNSUPPORTED;
  return access;
}

}  // namespace

void DriverCallbacks::SaveOldControlValue(const Control* control) {
  old_value_ = {};
  if (!control || !control->Has(Control::kCallback)) return;
  old_value_ = {control->handle, control->question_id, ReadWorkingValue(engine_, *control)};
}

void DriverCallbacks::SetPasswordCallbackText(const Control& control, TextView text) {
  password_text_ = {};
  if (!control.Has(Control::kCallback)) return;
  password_text_ = {control.handle, control.question_id,
                    SecretBytes(StoredValueRange(control).width, ElementBytes(text))};
}

std::optional<SecretBytes> DriverCallbacks::Take(Kept& kept, const Control& control) {
  Kept taken = std::exchange(kept, {});
  if (taken.value.size() == 0 || taken.handle != control.handle || taken.question != control.question_id) return {};
  return std::move(taken.value);
}

EFI_STATUS DriverCallbacks::ChangeQuestion(const Control& control, BrowserAction action,
                                           const std::function<EFI_STATUS()>& write) {
  SaveOldControlValue(write ? &control : nullptr);
  if (write) {
    if (const EFI_STATUS written = write(); EFI_ERROR(written)) {
      SaveOldControlValue(nullptr);
      return written;
    }
  }
  if (!control.Has(Control::kCallback)) return EFI_SUCCESS;
  return CallbackAroundValueChange(control, action);
}

EFI_STATUS DriverCallbacks::CallbackAroundValueChange(const Control& control, BrowserAction action) {
  // Taken at once, because the driver may open a dialog in which another question is edited.
  const auto old_value = Take(old_value_, control);
  const auto typed = Take(password_text_, control);
  if (!CanBeAskedFor(action)) return EFI_UNSUPPORTED;
  if (IsPlaceholder(control)) return EFI_SUCCESS;

  EFI_IFR_TYPE_VALUE value{};
  if (action == BrowserAction::kFormOpen) return Invoke(control, IfrType::kUndefined, &value, action);

  const Opcode question = control.opcode();
  const auto type = ValueTypeOf(question);
  if (!type) return EFI_SUCCESS;
  if (question.Is(kRef)) return Invoke(control, *type, &value, action);

  // The driver's action request may rebuild the pages, and with them the control.
  const Control kept = control;  // NOLINT(performance-unnecessary-copy-initialization)
  if (question.Is(kAction)) {
    value.string = question.U16(field::kActionConfig);
    const auto nothing_to_take = [] {};
    const EFI_STATUS status = Exchange(kept, action, *type, &value, nothing_to_take, false);
    // An action has no value to refuse. A driver that does not take CHANGING for it acts on CHANGED, as the
    // platform's driver does on its resolution form; that answer to CHANGING is no refusal.
    if (status != EFI_UNSUPPORTED || action != BrowserAction::kChanging) return status;
    return Invoke(kept, *type, &value, BrowserAction::kChanged);
  }

  const SecretBytes current = ReadWorkingValue(engine_, kept);
  if (old_value)
    IgnoreStatus(WriteWorkingValueIfChanged(engine_, kept, old_value->bytes()),
                 "a working value that cannot be put back keeps the one it has");
  const EFI_STATUS status = type == IfrType::kString ? ExchangeText(kept, action, current.bytes(), typed)
                                                     : ExchangeBytes(kept, action, *type, current.bytes());
  // Some drivers look at a value only once it is theirs, and refuse it with CHANGED, saying why on the console
  // themselves. Kept, it would be offered to them again at the save, and refused there.
  if (IsRefusal(status) && old_value)
    IgnoreStatus(
        WriteWorkingValueIfChanged(engine_, kept, old_value->bytes()),
        "a refused value that cannot be put back keeps the one it has, which the driver then refuses at the save");
  return status;
}

template <typename TakeValue>
EFI_STATUS DriverCallbacks::Exchange(const Control& control, BrowserAction action, IfrType type,
                                     EFI_IFR_TYPE_VALUE* value, const TakeValue& take_value, bool value_question) {
  engine_.callback_state.value_set_by_browser = false;
  const EFI_STATUS status = Invoke(control, type, value, action);
  // A driver that does not know the question has nothing against its value, but is not told again.
  const bool agreed = status == EFI_SUCCESS || status == EFI_NOT_FOUND;
  if (agreed && !engine_.callback_state.value_set_by_browser) take_value();
  if (status != EFI_SUCCESS || action != BrowserAction::kChanging) return status;
  const EFI_STATUS changed = Invoke(control, type, value, BrowserAction::kChanged);
  return IsRefusal(changed) && value_question ? changed : status;
}

EFI_STATUS DriverCallbacks::ExchangeBytes(const Control& control, BrowserAction action, IfrType type, Bytes current) {
  // An ordered list may be longer than the union; the driver then gets all of it.
  SecretBytes value(std::max(current.size(), sizeof(EFI_IFR_TYPE_VALUE)), current);
  return Exchange(control, action, type, reinterpret_cast<EFI_IFR_TYPE_VALUE*>(value.bytes().data()), [&] {
    IgnoreStatus(WriteWorkingValueIfChanged(engine_, control, value.bytes().first(current.size())),
                 "a value that cannot be written leaves the question at its old value");
  });
}

EFI_STATUS DriverCallbacks::ExchangeText(const Control& control, BrowserAction action, Bytes current,
                                         const std::optional<SecretBytes>& typed) {
  const bool is_password = Opcode(control.opcode()).Is(kPassword);
  const bool is_typed = is_password && typed;
  Text sent = ByteReader(is_typed ? typed->bytes() : current).FixedText(current.size() / sizeof(char16_t));
  const AtScopeExit wipe_sent([&] { Wipe(sent); });

  const EFI_STRING_ID id = scratch_.Borrow(control.handle, sent);
  if (id == kInvalidStringId) return EFI_OUT_OF_RESOURCES;
  const AtScopeExit return_string([&] { scratch_.Return(control.handle, id); });

  EFI_IFR_TYPE_VALUE value{};
  value.string = id;
  return Exchange(control, action, IfrType::kString, &value, [&] {
    auto text = engine_.strings.GetHiiString(control.handle, value.string);
    // What came from the working copy and is unchanged is in its stored form already, and must not be encoded again.
    if (!text || (!is_typed && *text == sent)) {
      IgnoreStatus(WriteWorkingValueIfChanged(engine_, control, current),
                   "a value that cannot be written leaves the question at its old value");
    } else if (is_password && IsSecurityVariableControl(engine_, control)) {
      IgnoreStatus(
          WriteWorkingValueIfChanged(engine_, control, EncodePasswordCopy(engine_, *text, current.size()).bytes()),
          "a value that cannot be written leaves the question at its old value");
    } else {
      IgnoreStatus(
          WriteWorkingValueIfChanged(engine_, control, SecretBytes(current.size(), ElementBytes(*text)).bytes()),
          "a value that cannot be written leaves the question at its old value");
    }
    if (text) Wipe(*text);
  });
}

void DriverCallbacks::SendFormBrowserAction(BrowserAction action) {
  const ScopedValue active(engine_.callback_state.callback_active, true);
  std::vector<std::shared_ptr<Control>> controls;
  for (const Page& page : engine_.tables.pages()) {
    if (!page.present()) continue;
    std::ranges::copy_if(page.controls, std::back_inserter(controls),
                         [](const auto& control) { return control->Has(Control::kCallback); });
  }
  for (const auto& control : controls)
    IgnoreStatus(ChangeQuestion(*control, action),
                 "each driver answers for its own questions, and one's refusal stops no other");
}

EFI_STATUS DriverCallbacks::CallbackOnAction(const Control& control) {
  EFI_IFR_TYPE_VALUE value{};
  value.string = Opcode(control.opcode()).U16(field::kPrompt);
  return Invoke(control, IfrType::kAction, &value, BrowserAction::kChanging);
}

EFI_STATUS DriverCallbacks::Invoke(const Control& control, IfrType type, EFI_IFR_TYPE_VALUE* value,
                                   BrowserAction action) {
  const ScopedCurrentHandle current(engine_.callback_state, control.handle, control.variable);
  return InvokeConfigAccessCallback(control.handle, control.question_id, type, value, action);
}

EFI_STATUS DriverCallbacks::InvokeConfigAccessCallback(EFI_HII_HANDLE handle, EFI_QUESTION_ID question, IfrType type,
                                                       EFI_IFR_TYPE_VALUE* value, BrowserAction action) {
  const auto access = FindConfigAccess(engine_.hii, handle);
  if (!access) return access.status();

  auto request = BrowserActionRequest::kNone;
  {
    CallbackState& state = engine_.callback_state;
    const ScopedValue running(state.driver_call_running, true);
    const ScopedValue active(state.callback_active, true);
    const ScopedValue current(state.current_browser_action, action);
    const EFI_STATUS status = (*access)->Callback(*access, action, question, type, value, &request);
    if (engine_.ui) engine_.ui->NoteDriverCalled();
    RETURN_IF_ERROR(status);
  }
  if (request == BrowserActionRequest::kNone || !engine_.ui) return EFI_SUCCESS;
  return engine_.ui->ProcessBrowserActionRequest(static_cast<size_t>(request));
}

EFI_STATUS DriverCallbacks::InvokeQuestionCallback(EFI_HII_HANDLE handle, EFI_QUESTION_ID question, uint64_t value) {
  const auto access = FindConfigAccess(engine_.hii, handle);
  if (!access) return access.status();

  EFI_IFR_TYPE_VALUE number{};
  number.u64 = value;
  auto request = BrowserActionRequest::kNone;
  const ScopedValue running(engine_.callback_state.driver_call_running, true);
  return (*access)->Callback(*access, BrowserAction::kChanged, question, IfrType::kUint64, &number, &request);
}

EFI_STATUS DriverCallbacks::RouteControlConfigString(const Control& control) {
  const Opcode action = control.opcode();
  if (!action) return EFI_UNSUPPORTED;
  const EFI_STRING_ID id = action.Is(kAction) ? action.U16(field::kActionConfig) : 0;
  if (id == 0 || id == kInvalidStringId) return EFI_SUCCESS;
  const Text configuration = engine_.strings.GetHiiString(control.handle, id).value_or(Text());
  if (configuration.empty()) return EFI_SUCCESS;

  RETURN_IF_ERROR(engine_.hii.LocateHiiProtocols());
  auto& routing = engine_.hii.config_routing();
  const char16_t* progress = nullptr;
  const ScopedValue running(engine_.callback_state.driver_call_running, true);
  return routing.RouteConfig(&routing, configuration.c_str(), &progress);
}

}  // namespace vantrel::engine
