#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"
#include "platform/uefi/hii.h"

// The internal forms representation: the opcodes of a forms package.
enum class IfrOpcode : uint8_t {
  kForm = 0x01,
  kSubtitle = 0x02,
  kText = 0x03,
  kImage = 0x04,
  kOneOf = 0x05,
  kCheckbox = 0x06,
  kNumeric = 0x07,
  kPassword = 0x08,
  kOneOfOption = 0x09,
  kSuppressIf = 0x0A,
  kLocked = 0x0B,
  kAction = 0x0C,
  kResetButton = 0x0D,
  kFormSet = 0x0E,
  kRef = 0x0F,
  kNoSubmitIf = 0x10,
  kInconsistentIf = 0x11,
  kEqIdVal = 0x12,
  kEqIdId = 0x13,
  kEqIdValList = 0x14,
  kAnd = 0x15,
  kOr = 0x16,
  kNot = 0x17,
  kRule = 0x18,
  kGrayOutIf = 0x19,
  kDate = 0x1A,
  kTime = 0x1B,
  kString = 0x1C,
  kRefresh = 0x1D,
  kDisableIf = 0x1E,
  kAnimation = 0x1F,
  kToLower = 0x20,
  kToUpper = 0x21,
  kMap = 0x22,
  kOrderedList = 0x23,
  kVarStore = 0x24,
  kVarStoreNameValue = 0x25,
  kVarStoreEfi = 0x26,
  kVarStoreDevice = 0x27,
  kVersion = 0x28,
  kEnd = 0x29,
  kMatch = 0x2A,
  kGet = 0x2B,
  kSet = 0x2C,
  kRead = 0x2D,
  kWrite = 0x2E,
  kEqual = 0x2F,
  kNotEqual = 0x30,
  kGreaterThan = 0x31,
  kGreaterEqual = 0x32,
  kLessThan = 0x33,
  kLessEqual = 0x34,
  kBitwiseAnd = 0x35,
  kBitwiseOr = 0x36,
  kBitwiseNot = 0x37,
  kShiftLeft = 0x38,
  kShiftRight = 0x39,
  kAdd = 0x3A,
  kSubtract = 0x3B,
  kMultiply = 0x3C,
  kDivide = 0x3D,
  kModulo = 0x3E,
  kRuleRef = 0x3F,
  kQuestionRef1 = 0x40,
  kQuestionRef2 = 0x41,
  kUint8 = 0x42,
  kUint16 = 0x43,
  kUint32 = 0x44,
  kUint64 = 0x45,
  kTrue = 0x46,
  kFalse = 0x47,
  kToUint = 0x48,
  kToString = 0x49,
  kToBoolean = 0x4A,
  kMid = 0x4B,
  kFind = 0x4C,
  kToken = 0x4D,
  kStringRef1 = 0x4E,
  kStringRef2 = 0x4F,
  kConditional = 0x50,
  kQuestionRef3 = 0x51,
  kZero = 0x52,
  kOne = 0x53,
  kOnes = 0x54,
  kUndefined = 0x55,
  kLength = 0x56,
  kDup = 0x57,
  kThis = 0x58,
  kSpan = 0x59,
  kValue = 0x5A,
  kDefault = 0x5B,
  kDefaultStore = 0x5C,
  kFormMap = 0x5D,
  kCatenate = 0x5E,
  kGuid = 0x5F,
  kSecurity = 0x60,
  kModalTag = 0x61,
  kRefreshId = 0x62,
  kWarningIf = 0x63,
  kMatch2 = 0x64,
};

// Says which member of an EFI_IFR_TYPE_VALUE holds the value.
enum class IfrType : uint8_t {
  kUint8 = 0x00,
  kUint16 = 0x01,
  kUint32 = 0x02,
  kUint64 = 0x03,
  kBoolean = 0x04,
  kTime = 0x05,
  kDate = 0x06,
  kString = 0x07,
  kOther = 0x08,
  kUndefined = 0x09,
  kAction = 0x0A,
  kBuffer = 0x0B,
  kRef = 0x0C,
};

// The flags of every question.
inline constexpr uint8_t EFI_IFR_FLAG_READ_ONLY = 0x01;
inline constexpr uint8_t EFI_IFR_FLAG_CALLBACK = 0x04;
inline constexpr uint8_t EFI_IFR_FLAG_RESET_REQUIRED = 0x10;
inline constexpr uint8_t EFI_IFR_FLAG_RECONNECT_REQUIRED = 0x40;
inline constexpr uint8_t EFI_IFR_FLAG_OPTIONS_ONLY = 0x80;

inline constexpr uint8_t EFI_IFR_CHECKBOX_DEFAULT = 0x01;
inline constexpr uint8_t EFI_IFR_CHECKBOX_DEFAULT_MFG = 0x02;

inline constexpr uint8_t EFI_IFR_OPTION_DEFAULT = 0x10;
inline constexpr uint8_t EFI_IFR_OPTION_DEFAULT_MFG = 0x20;

// Numeric and one-of questions: the value is 1 << (flags & EFI_IFR_NUMERIC_SIZE) bytes wide.
inline constexpr uint8_t EFI_IFR_NUMERIC_SIZE = 0x03;
inline constexpr uint8_t EFI_IFR_DISPLAY = 0x30;
inline constexpr uint8_t EFI_IFR_DISPLAY_INT_DEC = 0x00;
inline constexpr uint8_t EFI_IFR_DISPLAY_UINT_DEC = 0x10;
inline constexpr uint8_t EFI_IFR_DISPLAY_UINT_HEX = 0x20;

inline constexpr uint8_t EFI_IFR_STRING_MULTI_LINE = 0x01;

// Ordered lists.
inline constexpr uint8_t EFI_IFR_UNIQUE_SET = 0x01;
inline constexpr uint8_t EFI_IFR_NO_EMPTY_SET = 0x02;

// Date and time questions: where the value lives.
inline constexpr uint8_t EFI_QF_STORAGE = 0x30;
inline constexpr uint8_t EFI_QF_STORAGE_NORMAL = 0x00;
inline constexpr uint8_t EFI_QF_STORAGE_TIME = 0x10;
inline constexpr uint8_t EFI_QF_STORAGE_WAKEUP = 0x20;

inline constexpr uint16_t EFI_HII_DEFAULT_CLASS_STANDARD = 0;
inline constexpr uint16_t EFI_HII_DEFAULT_CLASS_MANUFACTURING = 1;
inline constexpr uint16_t EFI_HII_DEFAULT_CLASS_SAFE = 2;

// The class of the form sets that belong in the platform's setup.
inline constexpr EFI_GUID kPlatformSetupFormSetGuid = MakeGuid("93039971-8545-4b04-b45e-32eb8326040e");
inline constexpr EFI_GUID EFI_HII_DRIVER_HEALTH_FORMSET_GUID = MakeGuid("f22fc20c-8cf4-45eb-8e06-ad4e50b95dd3");
inline constexpr EFI_GUID EFI_HII_USER_CREDENTIAL_FORMSET_GUID = MakeGuid("337f4407-5aee-4b83-b2a7-4eadca3088cd");

#pragma pack(push, 1)

struct EFI_IFR_OP_HEADER {
  static constexpr uint8_t kScopeBit = 0x80;

  // Includes this header.
  constexpr size_t Length() const { return LengthAndScope & ~kScopeBit; }
  // The opcodes up to the matching kEnd belong to this one.
  constexpr bool OpensScope() const { return (LengthAndScope & kScopeBit) != 0; }

  IfrOpcode OpCode;
  uint8_t LengthAndScope;
};
static_assert(sizeof(EFI_IFR_OP_HEADER) == 2);

struct EFI_HII_TIME {
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
};
static_assert(sizeof(EFI_HII_TIME) == 3);

struct EFI_HII_DATE {
  uint16_t Year;
  uint8_t Month;
  uint8_t Day;
};
static_assert(sizeof(EFI_HII_DATE) == 4);

struct EFI_HII_REF {
  EFI_QUESTION_ID QuestionId;
  EFI_FORM_ID FormId;
  EFI_GUID FormSetGuid;
  EFI_STRING_ID DevicePath;
};
static_assert(sizeof(EFI_HII_REF) == 22);

union EFI_IFR_TYPE_VALUE {
  EFI_HII_REF ref;  // First, so that {} clears the whole value.
  uint8_t u8;
  uint16_t u16;
  uint32_t u32;
  uint64_t u64;
  bool b;
  EFI_HII_TIME time;
  EFI_HII_DATE date;
  EFI_STRING_ID string;
};
static_assert(sizeof(EFI_IFR_TYPE_VALUE) == 22);

// The opcodes whose fields are read. Where an opcode's tail varies in length, the struct ends where the tail begins.
struct EFI_IFR_STATEMENT_HEADER {
  EFI_STRING_ID Prompt;
  EFI_STRING_ID Help;
};
static_assert(sizeof(EFI_IFR_STATEMENT_HEADER) == 4);

struct EFI_IFR_QUESTION_HEADER {
  EFI_IFR_STATEMENT_HEADER Header;
  EFI_QUESTION_ID QuestionId;
  uint16_t VarStoreId;  // 0 when the question keeps no value.
  // An offset, or in a name/value store the string that holds the name.
  uint16_t VarStoreInfo;
  uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_QUESTION_HEADER) == 11);

// Subtitles and the beginning of every statement.
struct EFI_IFR_STATEMENT {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_STATEMENT_HEADER Statement;
};
static_assert(sizeof(EFI_IFR_STATEMENT) == 6);

struct EFI_IFR_TEXT {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_STATEMENT_HEADER Statement;
  EFI_STRING_ID TextTwo;
};
static_assert(sizeof(EFI_IFR_TEXT) == 8);
static_assert(offsetof(EFI_IFR_TEXT, TextTwo) == 6);

// The beginning of every question.
struct EFI_IFR_QUESTION {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
};
static_assert(sizeof(EFI_IFR_QUESTION) == 13);
static_assert(offsetof(EFI_IFR_QUESTION, Question.Header.Prompt) == 2);
static_assert(offsetof(EFI_IFR_QUESTION, Question.Header.Help) == 4);
static_assert(offsetof(EFI_IFR_QUESTION, Question.QuestionId) == 6);
static_assert(offsetof(EFI_IFR_QUESTION, Question.VarStoreId) == 8);
static_assert(offsetof(EFI_IFR_QUESTION, Question.VarStoreInfo) == 10);
static_assert(offsetof(EFI_IFR_QUESTION, Question.Flags) == 12);

// A one-of, numeric, checkbox, date or time question begins so. Of a numeric or one-of, the minimum, maximum and step
// follow, each as wide as the flags say.
struct EFI_IFR_NUMERIC {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_NUMERIC) == 14);
static_assert(offsetof(EFI_IFR_NUMERIC, Flags) == 13);

// A password's limits have the same place, but are 16 bits wide.
struct EFI_IFR_STRING {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  uint8_t MinSize;
  uint8_t MaxSize;
  uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_STRING) == 16);
static_assert(offsetof(EFI_IFR_STRING, MinSize) == 13);

struct EFI_IFR_ORDERED_LIST {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  uint8_t MaxContainers;
  uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_ORDERED_LIST) == 15);
static_assert(offsetof(EFI_IFR_ORDERED_LIST, MaxContainers) == 13);

struct EFI_IFR_ACTION {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  EFI_STRING_ID QuestionConfig;
};
static_assert(sizeof(EFI_IFR_ACTION) == 15);
static_assert(offsetof(EFI_IFR_ACTION, QuestionConfig) == 13);

// The longest form of a REF. The shorter ones end after FormId (15 bytes), QuestionId (17) and FormSetId (33).
struct EFI_IFR_REF4 {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  EFI_FORM_ID FormId;
  EFI_QUESTION_ID QuestionId;
  EFI_GUID FormSetId;
  EFI_STRING_ID DevicePath;
};
static_assert(sizeof(EFI_IFR_REF4) == 35);
static_assert(offsetof(EFI_IFR_REF4, FormId) == 13);
static_assert(offsetof(EFI_IFR_REF4, QuestionId) == 15);
static_assert(offsetof(EFI_IFR_REF4, FormSetId) == 17);
static_assert(offsetof(EFI_IFR_REF4, DevicePath) == 33);

// The value is as wide as its type says.
struct EFI_IFR_ONE_OF_OPTION {
  EFI_IFR_OP_HEADER Header;
  EFI_STRING_ID Option;
  uint8_t Flags;
  IfrType Type;
  EFI_IFR_TYPE_VALUE Value;
};
static_assert(offsetof(EFI_IFR_ONE_OF_OPTION, Option) == 2);
static_assert(offsetof(EFI_IFR_ONE_OF_OPTION, Flags) == 4);
static_assert(offsetof(EFI_IFR_ONE_OF_OPTION, Type) == 5);
static_assert(offsetof(EFI_IFR_ONE_OF_OPTION, Value) == 6);

struct EFI_IFR_DEFAULT {
  EFI_IFR_OP_HEADER Header;
  uint16_t DefaultId;
  IfrType Type;
  EFI_IFR_TYPE_VALUE Value;
};
static_assert(offsetof(EFI_IFR_DEFAULT, DefaultId) == 2);
static_assert(offsetof(EFI_IFR_DEFAULT, Type) == 4);
static_assert(offsetof(EFI_IFR_DEFAULT, Value) == 5);

struct EFI_IFR_FORM {
  EFI_IFR_OP_HEADER Header;
  EFI_FORM_ID FormId;
  EFI_STRING_ID FormTitle;
};
static_assert(sizeof(EFI_IFR_FORM) == 6);

struct EFI_IFR_FORM_MAP_METHOD {
  EFI_STRING_ID MethodTitle;
  EFI_GUID MethodIdentifier;
};
static_assert(sizeof(EFI_IFR_FORM_MAP_METHOD) == 18);

// At least one EFI_IFR_FORM_MAP_METHOD follows.
struct EFI_IFR_FORM_MAP {
  EFI_IFR_OP_HEADER Header;
  EFI_FORM_ID FormId;
};
static_assert(sizeof(EFI_IFR_FORM_MAP) == 4);

// The class GUIDs follow, as many as the flags say.
struct EFI_IFR_FORM_SET {
  EFI_IFR_OP_HEADER Header;
  EFI_GUID Guid;
  EFI_STRING_ID FormSetTitle;
  EFI_STRING_ID Help;
  uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_FORM_SET) == 23);
static_assert(offsetof(EFI_IFR_FORM_SET, FormSetTitle) == 18);
static_assert(offsetof(EFI_IFR_FORM_SET, Help) == 20);

// The second question of an EQ_ID_ID lies where the value of an EQ_ID_VAL does.
struct EFI_IFR_EQ_ID_VAL {
  EFI_IFR_OP_HEADER Header;
  EFI_QUESTION_ID QuestionId;
  uint16_t Value;
};
static_assert(sizeof(EFI_IFR_EQ_ID_VAL) == 6);

// ListLength values of 16 bits follow.
struct EFI_IFR_EQ_ID_VAL_LIST {
  EFI_IFR_OP_HEADER Header;
  EFI_QUESTION_ID QuestionId;
  uint16_t ListLength;
};
static_assert(sizeof(EFI_IFR_EQ_ID_VAL_LIST) == 6);
static_assert(offsetof(EFI_IFR_EQ_ID_VAL_LIST, ListLength) == 4);

struct EFI_IFR_GUID {
  EFI_IFR_OP_HEADER Header;
  EFI_GUID Guid;
};
static_assert(sizeof(EFI_IFR_GUID) == 18);

// A GUID opcode that gives a form set's class or subclass; the two have one layout.
struct EFI_IFR_GUID_CLASS {
  EFI_IFR_OP_HEADER Header;
  EFI_GUID Guid;
  uint8_t ExtendOpCode;
  uint16_t Class;
};
static_assert(sizeof(EFI_IFR_GUID_CLASS) == 21);
static_assert(offsetof(EFI_IFR_GUID_CLASS, ExtendOpCode) == 18);

// GET and SET.
struct EFI_IFR_GET {
  EFI_IFR_OP_HEADER Header;
  uint16_t VarStoreId;
  uint16_t VarStoreInfo;
  IfrType VarStoreType;
};
static_assert(sizeof(EFI_IFR_GET) == 7);
static_assert(offsetof(EFI_IFR_GET, VarStoreInfo) == 4);

// A QUESTION_REF3 that names a question of another form set.
struct EFI_IFR_QUESTION_REF3_3 {
  EFI_IFR_OP_HEADER Header;
  EFI_STRING_ID DevicePath;
  EFI_GUID Guid;
};
static_assert(sizeof(EFI_IFR_QUESTION_REF3_3) == 20);

// The opcodes of one field after the header: a constant, a question, string or rule reference, a rule's id, a refresh
// interval or group, a device path, a message, a conversion's format.
template <typename T>
struct EFI_IFR_ONE_FIELD {
  EFI_IFR_OP_HEADER Header;
  T Field;
};
static_assert(offsetof(EFI_IFR_ONE_FIELD<uint64_t>, Field) == 2);
static_assert(sizeof(EFI_IFR_ONE_FIELD<EFI_GUID>) == 18);

#pragma pack(pop)
