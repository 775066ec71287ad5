#include "platform/offered_values.h"

#include <optional>

#include "platform/byte_reader.h"
#include "platform/text.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/ifr.h"

namespace vantrel {
namespace {

#pragma pack(push, 1)
struct QUESTION_HEADER {
  EFI_STRING_ID Prompt;
  EFI_STRING_ID Help;
  EFI_QUESTION_ID QuestionId;
  uint16_t VarStoreId;
  uint16_t VarOffset;
  uint8_t Flags;
};
struct VARSTORE_EFI_HEADER {
  uint16_t VarStoreId;
  EFI_GUID Guid;
  uint32_t Attributes;
  uint16_t Size;
};
struct OPTION_HEADER {
  EFI_STRING_ID Option;
  uint8_t Flags;
  uint8_t Type;
};
#pragma pack(pop)

constexpr uint16_t kNoStore = 0;

// One question's place and what it takes there.
struct Question {
  IfrOpcode kind;
  uint16_t offset;
  size_t width;
  uint64_t minimum;
  uint64_t maximum;
  bool is_signed;
};

// Walks the opcodes of the form packages: those of a package list, or one package with its header.
class FormWalk {
 public:
  FormWalk(Bytes packages, size_t first) : list_(packages) { list_.Skip(first); }

  // The next opcode, or nothing at the end.
  std::optional<EFI_IFR_OP_HEADER> Next() {
    while (forms_.AtEnd()) {
      const auto header = list_.Read<EFI_HII_PACKAGE_HEADER>();
      if (!list_.Ok() || header.Length() < sizeof(header) || header.Type() == HiiPackageType::kEnd) return {};
      const Bytes package = list_.Take(header.Length() - sizeof(header));
      if (header.Type() == HiiPackageType::kForms) forms_ = ByteReader(package);
    }
    const auto op = forms_.Read<EFI_IFR_OP_HEADER>();
    if (!forms_.Ok() || op.Length() < sizeof(op)) return {};
    body_ = ByteReader(forms_.Take(op.Length() - sizeof(op)));
    if (!forms_.Ok()) return {};
    if (op.OpensScope()) ++depth_;
    if (op.OpCode == IfrOpcode::kEnd && depth_ > 0) --depth_;
    return op;
  }

  ByteReader& body() { return body_; }
  int depth() const { return depth_; }

 private:
  ByteReader list_;
  ByteReader forms_{Bytes()};
  ByteReader body_{Bytes()};
  int depth_ = 0;
};

uint64_t ReadNumber(ByteReader& in, size_t width) { return LoadLittleEndian(in.Take(width)); }

bool IsStore(ByteReader body, const StoreBytes& store) {
  const auto header = body.Read<VARSTORE_EFI_HEADER>();
  const Bytes name = body.Rest();
  if (!body.Ok() || header.Guid != store.guid) return false;
  const size_t length = TextView(store.name).size();
  if (name.size() < length + 1 || name[length] != 0) return false;
  for (size_t i = 0; i < length; ++i) {
    if (name[i] != store.name[i]) return false;
  }
  return true;
}

class OfferCheck {
 public:
  OfferCheck(Bytes packages, size_t first, const StoreBytes& store)
      : packages_(packages), first_(first), store_(store) {}

  bool Run() const {
    FormWalk walk(packages_, first_);
    uint16_t store_id = kNoStore;
    std::optional<Question> open;  // A one-of whose options are still to come.
    int open_depth = 0;
    bool offered = false;
    while (const auto op = walk.Next()) {
      if (op->OpCode == IfrOpcode::kVarStoreEfi && IsStore(walk.body(), store_)) {
        store_id = ByteReader(walk.body()).Read<uint16_t>();
        continue;
      }
      if (open && op->OpCode == IfrOpcode::kOneOfOption) {
        offered = offered || Offers(*open, walk.body());
        continue;
      }
      if (open && walk.depth() < open_depth) {
        if (!offered && !OfferedElsewhere(*open)) return false;
        open.reset();
        continue;
      }
      const auto question = QuestionOf(*op, walk.body(), store_id);
      if (!question) continue;
      if (question->kind == IfrOpcode::kOneOf && op->OpensScope()) {
        open = question;
        open_depth = walk.depth();
        offered = false;
      } else if (!Takes(*question, Value(*question)) && !OfferedElsewhere(*question)) {
        return false;
      }
    }
    return true;
  }

 private:
  // A question of the store whose place lies within the bytes.
  std::optional<Question> QuestionOf(EFI_IFR_OP_HEADER op, ByteReader body, uint16_t store_id) const {
    if (op.OpCode != IfrOpcode::kOneOf && op.OpCode != IfrOpcode::kCheckbox && op.OpCode != IfrOpcode::kNumeric) {
      return {};
    }
    const auto header = body.Read<QUESTION_HEADER>();
    const uint8_t flags = body.U8();
    if (!body.Ok() || store_id == kNoStore || header.VarStoreId != store_id) return {};
    Question question{op.OpCode, header.VarOffset, 1, 0, 1, false};
    if (op.OpCode != IfrOpcode::kCheckbox) {
      question.width = size_t{1} << (flags & EFI_IFR_NUMERIC_SIZE);
      question.is_signed = op.OpCode == IfrOpcode::kNumeric && (flags & EFI_IFR_DISPLAY) == EFI_IFR_DISPLAY_INT_DEC;
      question.minimum = ReadNumber(body, question.width);
      question.maximum = ReadNumber(body, question.width);
      if (!body.Ok()) return {};
    }
    if (question.offset < store_.base || question.offset + question.width > store_.base + store_.bytes.size()) {
      return {};
    }
    return question;
  }

  uint64_t Value(const Question& question) const {
    return LoadLittleEndian(store_.bytes.subspan(question.offset - store_.base, question.width));
  }

  bool Offers(const Question& question, ByteReader option) const {
    const auto header = option.Read<OPTION_HEADER>();
    const uint64_t value = ReadNumber(option, std::min(option.Remaining(), question.width));
    return option.Ok() && header.Type <= static_cast<uint8_t>(IfrType::kUint64) && value == Value(question);
  }

  static bool Takes(const Question& question, uint64_t value) {
    if (question.kind == IfrOpcode::kCheckbox) return value <= 1;
    if (!question.is_signed) return question.minimum <= value && value <= question.maximum;
    const int unused = static_cast<int>(64 - 8 * question.width);
    const auto widened = [unused](uint64_t number) { return static_cast<int64_t>(number << unused) >> unused; };
    return widened(question.minimum) <= widened(value) && widened(value) <= widened(question.maximum);
  }

  // Whether another question at the same place offers the value.
  bool OfferedElsewhere(const Question& refused) const {
    FormWalk walk(packages_, first_);
    uint16_t store_id = kNoStore;
    std::optional<Question> open;
    int open_depth = 0;
    const uint64_t value = Value(refused);
    while (const auto op = walk.Next()) {
      if (op->OpCode == IfrOpcode::kVarStoreEfi && IsStore(walk.body(), store_)) {
        store_id = ByteReader(walk.body()).Read<uint16_t>();
        continue;
      }
      if (open && op->OpCode == IfrOpcode::kOneOfOption) {
        if (Offers(*open, walk.body())) return true;
        continue;
      }
      if (open && walk.depth() < open_depth) open.reset();
      const auto question = QuestionOf(*op, walk.body(), store_id);
      if (!question || question->offset != refused.offset || question->width != refused.width) continue;
      if (question->kind == IfrOpcode::kOneOf && op->OpensScope()) {
        open = question;
        open_depth = walk.depth();
      } else if (question->kind != IfrOpcode::kOneOf && Takes(*question, value)) {
        return true;
      }
    }
    return false;
  }

  Bytes packages_;
  size_t first_;
  const StoreBytes& store_;
};

}  // namespace

bool HoldsOfferedValues(Bytes package_list, const StoreBytes& store) {
  return OfferCheck(package_list, sizeof(EFI_HII_PACKAGE_LIST_HEADER), store).Run();
}

bool FormsPackageHoldsOfferedValues(Bytes forms_package, const StoreBytes& store) {
  return OfferCheck(forms_package, 0, store).Run();
}

}  // namespace vantrel
