#include "engine/ifr/form_set_parser.h"

#include "engine/ifr/accessors.h"
#include "engine/ifr/control_parser.h"
#include "engine/ifr/form_links.h"

namespace vantrel::engine {
namespace {

using enum IfrOpcode;

constexpr EFI_GUID EFI_HII_STANDARD_FORM_GUID = MakeGuid("3BD2F4EC-E524-46E4-A9D8-510117425562");

enum class Extension : uint8_t { kClass = 3, kSubClass = 4 };

size_t ShortestLength(Opcode opcode) {
  if (opcode.Is(kOneOf, kNumeric, kCheckbox, kDate, kTime, kOrderedList)) return field::kKindFlags + 1;
  if (IsQuestion(opcode)) return field::kQuestionHeaderEnd;
  if (opcode.Is(kForm)) return field::kFormTitle + sizeof(EFI_STRING_ID);
  if (opcode.Is(kFormMap)) return field::kFormMapMethods + sizeof(EFI_IFR_FORM_MAP_METHOD);
  return opcode.Is(kFormSet) ? field::kFormSetClassGuids : sizeof(EFI_IFR_OP_HEADER);
}

bool IsWellFormed(Opcode form_set) {
  for (const Opcode opcode : form_set.Descendants()) {
    if (opcode.size() < ShortestLength(opcode)) return false;
    if (opcode.Is(kForm, kFormMap) && !opcode.opens_scope()) return false;
  }
  return form_set.size() >= ShortestLength(form_set) && form_set.Last().Is(kEnd);
}

std::optional<SetupVariable> ParseVarStore(Opcode opcode) {
  ByteReader in(opcode.From(sizeof(EFI_IFR_OP_HEADER)));
  SetupVariable store;
  if (opcode.Is(kVarStore)) {
    store.guid = in.Guid();
    store.var_store_id = in.U16();
  } else {
    store.var_store_id = in.U16();
    store.guid = in.Guid();
    store.flags = opcode.Is(kVarStoreEfi) ? SetupVariable::kEfiVarStore : SetupVariable::kNameValue;
  }
  if (opcode.Is(kVarStoreEfi)) store.attributes = in.U32();
  // The older form of the EFI varstore ends here; like a name/value store it leaves the name to each question.
  if (opcode.Is(kVarStore) || (opcode.Is(kVarStoreEfi) && !in.AtEnd())) {
    store.size = in.U16();
    store.name = Widen(in.TerminatedAscii());
  }
  if (!in.Ok()) return std::nullopt;
  return store;
}

void ChooseFormMapMethod(Opcode form_map, Page& page) {
  page.title = form_map.U16(field::kFormMapMethods);
  for (ByteReader in(form_map.From(field::kFormMapMethods)); !in.AtEnd();) {
    const auto method = in.Read<EFI_IFR_FORM_MAP_METHOD>();
    if (method.MethodIdentifier != EFI_HII_STANDARD_FORM_GUID) continue;
    page.title = method.MethodTitle;
    page.flags |= Page::kFormMap;
    return;
  }
}

class Parser {
 public:
  Parser(const std::shared_ptr<const Buffer>& package, FormSetParts parts) : package_(package) {
    result_.parts = parts;
  }

  Result<ParsedFormSet> Parse(Opcode form_set) {
    result_.info.Guid = form_set.Guid(field::kFormSetGuid);
    result_.class_guid = form_set.Guid(field::kFormSetClassGuids);
    result_.title = form_set.U16(field::kFormSetTitle);
    result_.help = form_set.U16(field::kFormSetHelp);

    scopes_.emplace_back();
    for (Opcode opcode = form_set.Next(); ok_ && !scopes_.empty();) opcode = Step(opcode);
    if (!ok_) return EFI_INVALID_PARAMETER;
    if (result_.parts == FormSetParts::kAll) LinkForms(result_.info.Guid, result_.pages);
    return std::move(result_);
  }

 private:
  // What holds for the opcodes inside a scope.
  struct Scope {
    bool in_form = false;
    Opcode outermost_condition;
    uint16_t suppress_if_value = kNoSuppressIfValue;
  };

  // Returns the opcode to go on with.
  Opcode Step(Opcode opcode) {
    if (opcode.Is(kEnd)) {
      scopes_.pop_back();
      return opcode.Next();
    }
    Scope scope = scopes_.back();
    if (scope.in_form && GetControlType(opcode) != ControlType::kNone) {
      AddControl(opcode, scope);
      // Only a subtitle holds further statements.
      if (!opcode.Is(kSubtitle)) return FinishStatement(opcode);
    } else if (IsCondition(opcode)) {
      EnterCondition(opcode, scope);
    } else if (opcode.Is(kVarStore, kVarStoreNameValue, kVarStoreEfi)) {
      AddVarStore(opcode);
    } else if (opcode.Is(kForm, kFormMap)) {
      ok_ = !std::exchange(scope.in_form, true) && result_.pages.size() < kNoPage;
      AddPage(opcode);
    } else if (scope.in_form) {
      if (opcode.Is(kLocked)) form_locked_ = true;
      if (opcode.Is(kModalTag)) page().flags |= Page::kModal;
    } else if (opcode.Is(kGuid)) {
      ReadClass(opcode);
    }
    if (opcode.opens_scope()) scopes_.push_back(scope);
    return opcode.Next();
  }

  static void EnterCondition(Opcode condition, Scope& scope) {
    if (!scope.outermost_condition) scope.outermost_condition = condition;
    if (!condition.Is(kSuppressIf) || !scope.outermost_condition.Is(kSuppressIf)) return;
    scope.suppress_if_value = GetSuppressIfCompareValue(condition, condition.Next());
  }

  void ReadClass(Opcode opcode) {
    const auto extension = opcode.Read<Extension>(field::kExtensionCode);
    if (extension == Extension::kClass) result_.info.Class = opcode.U16(field::kExtensionValue);
    if (extension == Extension::kSubClass) result_.info.SubClass = opcode.U16(field::kExtensionValue);
  }

  void AddVarStore(Opcode opcode) {
    auto store = ParseVarStore(opcode);
    ok_ = store.has_value();
    if (store) result_.var_stores.push_back(std::move(*store));
  }

  void AddPage(Opcode form) {
    result_.pages.push_back({.form_id = form.U16(field::kFormId),
                             .title = GetTitleStringId(form),
                             .index = static_cast<PageIndex>(result_.pages.size())});
    if (form.Is(kFormMap)) ChooseFormMapMethod(form, page());
    form_locked_ = false;
    ordinal_ = 0;
  }

  void AddControl(Opcode statement, const Scope& scope) {
    if (result_.parts == FormSetParts::kOutline) return;
    Control control = ParseControl(statement, page().Has(Page::kFormMap));
    control.page = page().index;
    control.ordinal = ordinal_;
    if (form_locked_) control.flags |= Control::kReadOnly;
    if (statement.Is(kAction) && scope.suppress_if_value == kSelfRefreshingAction && control.refresh_interval() == 0) {
      control.set_refresh_interval(1);
    }

    control.ifr = package_;
    control.opcode_offset = IsCheck(statement) ? 0 : OffsetOf(statement);
    control.condition_offset = OffsetOf(scope.outermost_condition);
    if (statement.Is(kRule)) control.condition_offset = OffsetOf(statement.Next());
    if (IsCheck(statement) && !scope.outermost_condition) control.condition_offset = OffsetOf(statement);
    if (IsCheck(statement) && scope.outermost_condition) control.check_offset = OffsetOf(statement);
    page().controls.push_back(std::make_shared<Control>(std::move(control)));
  }

  // The checks of a question follow it as controls of their own, under the conditions inside the question only.
  Opcode FinishStatement(Opcode statement) {
    const Opcode last = statement.Last();
    if (result_.parts == FormSetParts::kOutline) return last.Next();
    for (const Opcode child : statement.Children()) {
      if (!IsQuestion(statement)) break;
      if (IsCheck(child)) AddControl(child, {});
      if (!IsCondition(child)) continue;
      for (Opcode inner = child.Next(), end = child.Last(); child.opens_scope() && inner != end;) {
        if (IsCheck(inner)) AddControl(inner, {.outermost_condition = child});
        inner = IsCheck(inner) ? inner.AfterScope() : inner.Next();
      }
    }
    for (Opcode inner = statement; inner != last; inner = inner.Next()) ++ordinal_;
    return last.Next();
  }

  Page& page() { return result_.pages.back(); }
  uint32_t OffsetOf(Opcode opcode) const { return opcode ? opcode.position() - package_->data() : 0; }

  const std::shared_ptr<const Buffer>& package_;
  ParsedFormSet result_;
  bool ok_ = true;
  std::vector<Scope> scopes_;
  bool form_locked_ = false;
  uint16_t ordinal_ = 0;
};

}  // namespace

Result<ParsedFormSet> ParseFormSet(const std::shared_ptr<const Buffer>& package, FormSetParts parts) {
  ByteReader in(*package);
  const auto header = in.Read<EFI_HII_PACKAGE_HEADER>();
  const Opcode form_set = in.Rest();
  if (header.Type() != HiiPackageType::kForms || !form_set.Is(kFormSet)) return EFI_UNSUPPORTED;
  if (header.Length() != package->size() || !IsWellFormed(form_set)) return EFI_INVALID_PARAMETER;
  return Parser(package, parts).Parse(form_set);
}

}  // namespace vantrel::engine
