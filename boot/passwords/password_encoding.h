// The one-way form in which the setup passwords are stored.
#pragma once

#include <optional>
#include <span>

#include "platform/secret_bytes.h"
#include "platform/variable.h"

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::boot {

// Random, made before the first password is, and never changed: without it no stored password matches any more.
inline constexpr Variable kPasswordSalt{u"PasswordSalt", MakeGuid("6D1B7C52-93E4-4A0F-B8D6-2F5C0A71E394"),
                                        kStoredBootOnly};

// The entry of HOOK_ENCODE_PASSWORD. Capital and small letters encode alike, and the first unit is never 0.
void EncodePassword(std::span<char16_t> password);

bool IsEmptySlot(Bytes slot);

// A typed password, to be compared with stored ones. Encoding is slow by design, so it is done once and only if needed.
class PasswordCandidate {
 public:
  PasswordCandidate(const engine::Engine& engine, TextView typed, size_t slot_size);

  // Whether the slot holds this password, encoded or as plain capitals. Nothing matches an empty slot.
  bool Matches(Bytes slot);

 private:
  const engine::Engine& engine_;
  SecretBytes plain_;
  std::optional<SecretBytes> encoded_;
  std::optional<SecretBytes> unsalted_;
};

inline bool VerifyPassword(const engine::Engine& engine, TextView typed, Bytes slot) {
  return PasswordCandidate(engine, typed, slot.size()).Matches(slot);
}

}  // namespace vantrel::boot
