#include "engine/expression/evaluator.h"

#include "engine/engine.h"
#include "engine/expression/operand_stack.h"
#include "engine/expression/question_values.h"
#include "engine/ifr/accessors.h"
#include "platform/result.h"
#include "platform/scoped.h"

namespace vantrel::engine {
namespace {

using enum IfrOpcode;

// UEFI 2.3.1, which the forms may ask for.
constexpr uint16_t kBrowserVersion = 0x231;

// Rules may refer to themselves, or to each other many times over.
constexpr size_t kDeepestNesting = 16;
constexpr size_t kMostSteps = 10'000;

// Where an expression ends when its first opcode opens no scope.
enum class Extent { kOneOpcode, kUpToNextStatement };

std::optional<IfrValue> Constant(Opcode opcode) {
  switch (opcode.code()) {
    case kUint8: return IfrValue::Number(opcode.U8(field::kOperand), IfrType::kUint8);
    case kUint16: return IfrValue::Number(opcode.U16(field::kOperand), IfrType::kUint16);
    case kUint32: return IfrValue::Number(opcode.U32(field::kOperand), IfrType::kUint32);
    case kUint64: return IfrValue::Number(opcode.U64(field::kOperand));
    case kTrue: return IfrValue::Boolean(true);
    case kFalse: return IfrValue::Boolean(false);
    case kZero: return IfrValue::Number(0, IfrType::kUint8);
    case kOne: return IfrValue::Number(1, IfrType::kUint8);
    case kOnes: return IfrValue::Number(UINT64_MAX);
    case kVersion: return IfrValue::Number(kBrowserVersion, IfrType::kUint16);
    case kUndefined: return IfrValue();
    default: return std::nullopt;
  }
}

bool ListHolds(Opcode list, uint16_t value) {
  ByteReader entries(list.From(field::kComparedList));
  for (size_t left = list.U16(field::kComparedListLength); left > 0 && entries.Remaining() >= sizeof(value); --left) {
    if (entries.U16() == value) return true;
  }
  return false;
}

// The id of a question or a string.
Result<uint16_t> PopId(OperandStack& stack) {
  const auto id = stack.Pop();
  if (!id) return id.status();
  if (id->type > IfrType::kUint64 || id->number > UINT16_MAX) return EFI_NOT_FOUND;
  return static_cast<uint16_t>(id->number);
}

// One evaluation, with the rules and the entries of maps that it leads to. Each of those has a stack of its own.
class Evaluator {
 public:
  // Inside a check, THIS is the question that it belongs to.
  Evaluator(Engine& engine, const Control& control, const ScopeIndex::Condition* check = nullptr)
      : engine_(engine), control_(control), check_(check) {}

  Result<IfrValue> Run(Opcode first, Extent extent);

 private:
  // Nothing for an opcode that is not part of an expression.
  std::optional<EFI_STATUS> Step(Opcode opcode, OperandStack& stack);

  Result<IfrValue> Question(EFI_QUESTION_ID id) { return LoadQuestionValue(engine_, id, control_.page); }
  Result<IfrValue> QuestionEquals(Opcode opcode);
  Result<IfrValue> QuestionOnStack(Opcode opcode, OperandStack& stack);
  Result<PageIndex> ForeignPage(Opcode opcode);
  Result<IfrValue> This();
  Result<IfrValue> String(EFI_STRING_ID id);
  Result<IfrValue> StringOnStack(OperandStack& stack);
  Result<IfrValue> Rule(uint8_t id);
  Result<IfrValue> Map(Opcode map, OperandStack& stack);
  Result<IfrValue> Access(Opcode opcode, OperandStack& stack);

  Engine& engine_;
  const Control& control_;
  const ScopeIndex::Condition* const check_;
  size_t nesting_ = 0;
  size_t steps_ = 0;
};

// NOLINTBEGIN(misc-no-recursion): no deeper than kDeepestNesting.

Result<IfrValue> Evaluator::Run(Opcode first, Extent extent) {
  if (nesting_ == kDeepestNesting) return EFI_OUT_OF_RESOURCES;
  const ScopedValue nested(nesting_, nesting_ + 1);

  OperandStack stack;
  size_t open_scopes = 0;
  for (Opcode opcode = first; opcode; opcode = opcode.Is(kMap) ? opcode.AfterScope() : opcode.Next()) {
    if (++steps_ > kMostSteps) return EFI_OUT_OF_RESOURCES;
    if (opcode.Is(kEnd) && open_scopes > 0) {
      --open_scopes;
    } else {
      const auto status = Step(opcode, stack);
      if (!status) break;
      RETURN_IF_ERROR(*status);
      if (opcode.opens_scope() && !opcode.Is(kMap)) ++open_scopes;
    }
    if (open_scopes == 0 && (first.opens_scope() || extent == Extent::kOneOpcode)) break;
  }
  return stack.PopOnly();
}

std::optional<EFI_STATUS> Evaluator::Step(Opcode opcode, OperandStack& stack) {
  if (auto constant = Constant(opcode)) return stack.Push(std::move(*constant));
  if (const auto count = OperandCount(opcode.code())) {
    return stack.Apply(opcode.code(), opcode.U8(field::kOperand), *count);
  }
  switch (opcode.code()) {
    case kEqIdVal:
    case kEqIdId:
    case kEqIdValList: return stack.Push(QuestionEquals(opcode));
    case kQuestionRef1: return stack.Push(Question(opcode.U16(field::kOperand)));
    case kQuestionRef2:
    case kQuestionRef3: return stack.Push(QuestionOnStack(opcode, stack));
    case kThis: return stack.Push(This());
    case kStringRef1: return stack.Push(String(opcode.U16(field::kOperand)));
    case kStringRef2: return stack.Push(StringOnStack(stack));
    case kRuleRef: return stack.Push(Rule(opcode.U8(field::kOperand)));
    case kMap: return stack.Push(Map(opcode, stack));
    case kGet:
    case kSet: return stack.Push(Access(opcode, stack));
    case kDup: {
      const auto top = stack.Pop();
      RETURN_IF_ERROR(stack.Push(top));
      return stack.Push(top);
    }
    case kSecurity:
    case kMatch2: return EFI_UNSUPPORTED;
    default: return std::nullopt;
  }
}

Result<IfrValue> Evaluator::Rule(uint8_t id) {
  const auto page = engine_.tables.GetPageRecord(control_.page);
  const Control* rule = page ? engine_.question_index.FindRule(**page, id) : nullptr;
  if (!rule) return EFI_NOT_FOUND;
  return Run(rule->condition(), Extent::kUpToNextStatement);
}

// Its scope holds pairs of expressions: what to match, and what to give then.
Result<IfrValue> Evaluator::Map(Opcode map, OperandStack& stack) {
  auto value = stack.Pop();
  if (!value) return value;
  if (!map.opens_scope()) return IfrValue();

  for (Opcode match = map.Next(); match && !match.Is(kEnd); match = match.AfterScope().AfterScope()) {
    auto candidate = Run(match, Extent::kOneOpcode);
    if (!candidate) return candidate;
    const auto order = CompareIfrValues(*value, *candidate);
    if (order && *order == 0) return Run(match.AfterScope(), Extent::kOneOpcode);
  }
  return IfrValue();
}

// NOLINTEND(misc-no-recursion)

Result<IfrValue> Evaluator::QuestionEquals(Opcode opcode) {
  auto value = Question(opcode.U16(field::kComparedQuestion));
  if (!value) return value;
  if (opcode.Is(kEqIdVal)) return IfrValue::Boolean(value->number == opcode.U16(field::kComparedValue));
  if (opcode.Is(kEqIdValList)) return IfrValue::Boolean(ListHolds(opcode, static_cast<uint16_t>(value->number)));

  auto other = Question(opcode.U16(field::kComparedValue));
  if (!other) return other;
  const auto order = CompareIfrValues(*value, *other);
  if (!order) return order.status();
  return IfrValue::Boolean(*order == 0);
}

Result<IfrValue> Evaluator::QuestionOnStack(Opcode opcode, OperandStack& stack) {
  const auto id = PopId(stack);
  if (!id) return id.status();
  if (opcode.Is(kQuestionRef2)) return Question(*id);
  const auto page = ForeignPage(opcode);
  if (!page) return page.status();
  return LoadQuestionValue(engine_, *id, *page);
}

Result<PageIndex> Evaluator::ForeignPage(Opcode opcode) {
  if (const EFI_GUID form_set = opcode.Guid(field::kForeignFormSet); form_set != EFI_GUID{}) {
    return FindFirstPageOfFormSet(engine_, form_set);
  }
  const EFI_STRING_ID path = opcode.U16(field::kForeignDevicePath);
  if (path == 0) return PageIndex{control_.page};
  return FindTopPageOfDevice(engine_, engine_.strings.GetHiiString(control_.handle, path).value_or(Text()));
}

Result<IfrValue> Evaluator::This() {
  if (!check_) return Question(control_.question_id);
  auto value = Question(check_->question);
  // A text that nobody has typed yet is not held against the user.
  if (value && value->IsString() && value->text.empty()) return EFI_NOT_STARTED;
  return value;
}

Result<IfrValue> Evaluator::String(EFI_STRING_ID id) {
  auto text = engine_.strings.GetHiiString(control_.handle, id);
  if (!text) return EFI_NOT_FOUND;
  return IfrValue::String(std::move(*text));
}

Result<IfrValue> Evaluator::StringOnStack(OperandStack& stack) {
  const auto id = PopId(stack);
  if (!id) return id.status();
  return String(*id).value_or(IfrValue::String({}));
}

// GET and SET, which name a place in a varstore. SET gives back the value that it took.
Result<IfrValue> Evaluator::Access(Opcode opcode, OperandStack& stack) {
  const auto variable = engine_.tables.FindVariableForVarStore(opcode.U16(field::kAccessVarStore), control_);
  if (!variable) return EFI_NOT_FOUND;
  const auto type = opcode.Read<IfrType>(field::kAccessType);
  if (type > IfrType::kDate) return EFI_UNSUPPORTED;
  const size_t offset = opcode.U16(field::kAccessOffset);

  uint64_t number = 0;
  const MutableBytes bytes = MutableBytesOf(number).first(GetTypeWidth(type));
  if (opcode.Is(kGet)) {
    RETURN_IF_ERROR(engine_.values.ReadCachedBytes(*variable, offset, bytes));
    return IfrValue::Number(number, type);
  }

  auto value = stack.Pop();
  if (!value || !value->IsNumber()) return value;
  number = value->number;
  RETURN_IF_ERROR(engine_.values.WriteCachedBytes(*variable, offset, bytes));
  return value;
}

}  // namespace

Result<IfrValue> EvaluateIfrExpression(Engine& engine, const Control& control, uint32_t heading_offset) {
  const Opcode heading = control.IfrAt(heading_offset);
  if (!IsCondition(heading) && !IsCheck(heading) && !heading.Is(kValue)) return IfrValue::Number(0, IfrType::kOther);
  const auto* check = IsCheck(heading) ? engine.conditions.IndexOf(control).At(heading_offset) : nullptr;
  return Evaluator(engine, control, check).Run(heading.Next(), Extent::kUpToNextStatement);
}

IfrValue EvaluateQuestionExpression(Engine& engine, const Control& control, Opcode first) {
  return Evaluator(engine, control).Run(first, Extent::kOneOpcode).value_or(IfrValue());
}

void RunQuestionExpressions(Engine& engine, const Control& control) {
  for (const Opcode inner : Opcode(control.opcode()).Descendants()) {
    if (inner.Is(kRead)) {
      const IfrValue value = EvaluateQuestionExpression(engine, control, inner.Next());
      if (value.type != IfrType::kUndefined)
        IgnoreStatus(StoreQuestionValue(engine, control.question_id, control.page, value),
                     "a value that cannot be stored leaves the question as it was");
    } else if (inner.Is(kWrite)) {
      EvaluateQuestionExpression(engine, control, inner.Next());
    } else if (inner.Is(kDefault) && inner.Next().Is(kValue)) {
      EvaluateQuestionExpression(engine, control, inner.Next().Next());
    }
  }
}

}  // namespace vantrel::engine
