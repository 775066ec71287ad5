// Forms written opcode by opcode, in the layouts of the UEFI IFR, for forms that our forms compiler would never emit.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/bytes.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/ifr.h"

namespace vantrel::ifr {

inline ByteVector Join(std::initializer_list<ByteVector> parts) {
  ByteVector all;
  for (const ByteVector& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline ByteVector Op(IfrOpcode code, const ByteVector& fields = {}) {
  return Join({{static_cast<uint8_t>(code), static_cast<uint8_t>(fields.size() + 2)}, fields});
}

inline ByteVector Scope(ByteVector opcode, std::initializer_list<ByteVector> content) {
  opcode[1] |= EFI_IFR_OP_HEADER::kScopeBit;
  return Join({opcode, Join(content), Op(IfrOpcode::kEnd)});
}

// Little-endian fields.
inline ByteVector U16(uint16_t value) { return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)}; }
inline ByteVector U32(uint32_t value) { return Join({U16(value), U16(value >> 16)}); }
inline ByteVector U64(uint64_t value) { return Join({U32(value), U32(value >> 32)}); }
inline ByteVector GuidBytes(const EFI_GUID& guid) { return ToVector(BytesOf(guid)); }
inline ByteVector Ascii(std::string_view text) {
  ByteVector bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

// A question whose header is all zeros.
inline ByteVector Question(IfrOpcode code, const ByteVector& rest) { return Op(code, Join({ByteVector(11), rest})); }

// The header of a question. `info` is the offset into a buffer store, or the name's string for a name/value store.
struct Header {
  EFI_STRING_ID prompt = 0;
  EFI_STRING_ID help = 0;
  EFI_QUESTION_ID id = 0;
  uint16_t store = 0;
  uint16_t info = 0;
  uint8_t flags = 0;
};

inline ByteVector Ask(IfrOpcode code, const Header& header, const ByteVector& rest = {}) {
  return Op(code, Join({U16(header.prompt),
                        U16(header.help),
                        U16(header.id),
                        U16(header.store),
                        U16(header.info),
                        {header.flags},
                        rest}));
}

inline ByteVector FormSet(const EFI_GUID& guid, EFI_STRING_ID title, EFI_STRING_ID help, const EFI_GUID& class_guid,
                          std::initializer_list<ByteVector> content) {
  return Scope(Op(IfrOpcode::kFormSet, Join({GuidBytes(guid), U16(title), U16(help), {1}, GuidBytes(class_guid)})),
               content);
}
inline ByteVector Form(uint16_t id, EFI_STRING_ID title, std::initializer_list<ByteVector> rows) {
  return Scope(Op(IfrOpcode::kForm, Join({U16(id), U16(title)})), rows);
}
inline ByteVector Form(uint8_t id, std::initializer_list<ByteVector> rows) { return Form(uint16_t{id}, 0, rows); }

inline ByteVector VarStore(uint16_t id, const EFI_GUID& guid, uint16_t size, std::string_view name) {
  return Op(IfrOpcode::kVarStore, Join({GuidBytes(guid), U16(id), U16(size), Ascii(name)}));
}
inline ByteVector VarStoreEfi(uint16_t id, const EFI_GUID& guid, uint32_t attributes, uint16_t size,
                              std::string_view name) {
  return Op(IfrOpcode::kVarStoreEfi, Join({U16(id), GuidBytes(guid), U32(attributes), U16(size), Ascii(name)}));
}
// The first layout of the EFI varstore, before it had a size and a name: each question names its variable.
inline ByteVector VarStoreEfiNameless(uint16_t id, const EFI_GUID& guid, uint32_t attributes) {
  return Op(IfrOpcode::kVarStoreEfi, Join({U16(id), GuidBytes(guid), U32(attributes)}));
}
inline ByteVector VarStoreNameValue(uint16_t id, const EFI_GUID& guid) {
  return Op(IfrOpcode::kVarStoreNameValue, Join({U16(id), GuidBytes(guid)}));
}
inline ByteVector DefaultStore(EFI_STRING_ID name, uint16_t id) {
  return Op(IfrOpcode::kDefaultStore, Join({U16(name), U16(id)}));
}

// Values, typed as an option or a default carries them.
inline ByteVector Typed(IfrType type, const ByteVector& value) { return Join({{static_cast<uint8_t>(type)}, value}); }
inline ByteVector Option(EFI_STRING_ID text, uint8_t value, uint8_t flags = 0) {
  return Op(IfrOpcode::kOneOfOption, Join({U16(text), {flags}, Typed(IfrType::kUint8, {value})}));
}
inline ByteVector Option16(EFI_STRING_ID text, uint16_t value, uint8_t flags = 0) {
  return Op(IfrOpcode::kOneOfOption, Join({U16(text), {flags}, Typed(IfrType::kUint16, U16(value))}));
}
inline ByteVector Default(uint16_t store, IfrType type, const ByteVector& value) {
  return Op(IfrOpcode::kDefault, Join({U16(store), Typed(type, value)}));
}
// A default that an expression works out.
inline ByteVector DefaultBy(uint16_t store, std::initializer_list<ByteVector> expression) {
  return Scope(Op(IfrOpcode::kDefault, Join({U16(store), {static_cast<uint8_t>(IfrType::kOther)}})),
               {Scope(Op(IfrOpcode::kValue), expression)});
}

// Expressions.
inline ByteVector Uint8(uint8_t value) { return Op(IfrOpcode::kUint8, {value}); }
inline ByteVector Uint16(uint16_t value) { return Op(IfrOpcode::kUint16, U16(value)); }
inline ByteVector EqIdVal(EFI_QUESTION_ID question, uint16_t value) {
  return Op(IfrOpcode::kEqIdVal, Join({U16(question), U16(value)}));
}
inline ByteVector EqIdId(EFI_QUESTION_ID first, EFI_QUESTION_ID second) {
  return Op(IfrOpcode::kEqIdId, Join({U16(first), U16(second)}));
}
inline ByteVector EqIdValList(EFI_QUESTION_ID question, std::initializer_list<uint16_t> values) {
  ByteVector list = Join({U16(question), U16(static_cast<uint16_t>(values.size()))});
  for (const uint16_t value : values) list = Join({list, U16(value)});
  return Op(IfrOpcode::kEqIdValList, list);
}
inline ByteVector QuestionRef1(EFI_QUESTION_ID question) { return Op(IfrOpcode::kQuestionRef1, U16(question)); }
// The question whose id is on the stack, in the form set with that GUID.
inline ByteVector QuestionRef3(const EFI_GUID& form_set) {
  return Op(IfrOpcode::kQuestionRef3, Join({U16(0), GuidBytes(form_set)}));
}
inline ByteVector RuleRef(uint8_t rule) { return Op(IfrOpcode::kRuleRef, {rule}); }
inline ByteVector Check(IfrOpcode code, EFI_STRING_ID error, std::initializer_list<ByteVector> expression) {
  return Scope(Op(code, U16(error)), expression);
}

}  // namespace vantrel::ifr
