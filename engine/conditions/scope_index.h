#pragma once

#include <cstdint>
#include <vector>

#include "platform/bytes.h"
#include "platform/uefi/ifr.h"

namespace vantrel::engine {

// Where the conditions of one forms package begin and end. With it, finding the conditions around a
// statement does not take a walk over all that comes before it. Offsets count from the package's header.
class ScopeIndex {
 public:
  struct Condition {
    static constexpr uint32_t kOutermost = UINT32_MAX;

    // INCONSISTENT_IF and NO_SUBMIT_IF judge a question's value, where the others hide or lock what they hold.
    bool is_check() const { return code == IfrOpcode::kInconsistentIf || code == IfrOpcode::kNoSubmitIf; }

    IfrOpcode code;
    uint32_t begin;
    uint32_t end;
    // The row of the condition around this one.
    uint32_t parent;
    // The last question before it: the one that a check belongs to.
    EFI_QUESTION_ID question;
  };

  // Malformed IFR is indexed as far as it is sound.
  explicit ScopeIndex(Bytes package);

  // The condition that begins there, or null.
  const Condition* At(uint32_t offset) const;
  // The innermost condition that holds the opcode, or null.
  const Condition* Around(uint32_t offset) const;
  // Where the first condition after the offset begins; UINT32_MAX for none. Up to there, and to the end of the one
  // around it, the statements stand in the same conditions.
  uint32_t NextBegin(uint32_t offset) const;
  const Condition* Parent(const Condition& condition) const;
  // The first check inside a condition, or null.
  const Condition* FirstCheckIn(const Condition& outer) const;

 private:
  // In the order of the package.
  std::vector<Condition> conditions_;
};

}  // namespace vantrel::engine
