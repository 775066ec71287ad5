#pragma once

#include <memory>
#include <vector>

#include "engine/data/variable.h"
#include "platform/buffer.h"

namespace vantrel::engine {

using PageIndex = uint16_t;
inline constexpr PageIndex kRootPage = 0;
inline constexpr PageIndex kNoPage = 0xFFFF;

enum class ControlType : uint16_t {
  kNone = 0,
  kGoto = 1,
  kLabel = 2,
  kText = 3,
  kDate = 4,
  kTime = 5,
  kOneOf = 6,
  kSubtitle = 8,
  kInconsistentIf = 9,
  kCheckbox = 10,
  kNumeric = 11,
  kPassword = 13,
  kOrderedList = 15,
  kString = 19,
  kNoSubmitIf = 22,
  kAction = 27,
  kResetButton = 28,
  kRule = 29,
  kReference = 30,
  kMarkedCheckbox = 31,
};

// A question or a statement of a form.
struct Control {
  enum Flag : uint32_t {
    kVisible = 0x01,
    kAccessBits = 0x06,
    kResetRequired = 0x08,
    kReadOnly = 0x10,
    kCallback = 0x20,
    kDefaultByExpression = 0x40,
    // In steps of 200 ms.
    kRefreshInterval = 0xFF00,
    kRefreshGroup = 0x10000,
    kReadWriteExpressions = 0x20000,
  };

  struct ExtraDefault {
    uint16_t store_id;
    ByteVector value;
  };

  bool Has(Flag flag) const { return (flags & flag) != 0; }
  uint8_t refresh_interval() const { return (flags & kRefreshInterval) >> 8; }
  void set_refresh_interval(uint8_t ticks) { flags = (flags & ~kRefreshInterval) | ticks << 8; }
  // Whether the control may show on the screen: the others only hold conditions, checks and places for others.
  bool shown() const {
    using enum ControlType;
    return type != kNone && type != kLabel && type != kInconsistentIf && type != kNoSubmitIf && type != kRule;
  }
  // A driver's action that is called again at each interval, however far from sight it stands.
  bool periodic_action() const { return type == ControlType::kAction && refresh_interval() != 0; }

  // The IFR from the control's opcode, or from its outermost condition, to the end of the package; empty for none.
  Bytes opcode() const { return IfrAt(opcode_offset); }
  Bytes condition() const { return IfrAt(condition_offset); }
  Bytes IfrAt(size_t offset) const {
    return ifr && offset != 0 && offset < ifr->size() ? ifr->bytes().subspan(offset) : Bytes();
  }

  // The package list that holds the form.
  EFI_HII_HANDLE handle = nullptr;
  ControlType type = ControlType::kNone;
  uint32_t flags = 0;
  PageIndex page = kRootPage;
  // The running count of opcodes, which tells apart controls without a question id.
  uint16_t ordinal = 0;
  EFI_STRING_ID prompt = 0;
  EFI_STRING_ID help = 0;

  // For a reset button its default store, for a rule its rule id.
  uint16_t question_id = 0;
  VariableIndex variable = kSetupVariable;
  // The variable holds this one value, as with name/value stores, and the opcode has no offset into it.
  bool owns_variable = false;
  EFI_STRING_ID device_path = 0;
  uint16_t value_width = 0;

  // Where a cross-reference leads.
  PageIndex destination_page = kNoPage;
  uint16_t target_question_id = 0;

  // Empty when the question has no such default.
  ByteVector manufacturing_default;
  ByteVector standard_default;
  std::vector<ExtraDefault> extra_defaults;

  // The forms package, with its header. Shared, so that a control outlives a driver that removes its forms.
  std::shared_ptr<const Buffer> ifr;
  // Into `ifr`; 0, where the header lies, for none.
  uint32_t opcode_offset = 0;
  uint32_t condition_offset = 0;
  // A check inside a condition: its own opcode, since one condition may hold several.
  uint32_t check_offset = 0;
};

}  // namespace vantrel::engine
