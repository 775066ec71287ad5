#include "boot/passwords/password_encoding.h"

#include <algorithm>

#include "engine/engine.h"
#include "platform/adapters/digest.h"
#include "platform/debug.h"
#include "platform/hardware.h"
#include "platform/random.h"
#include "platform/result.h"

namespace vantrel::boot {
namespace {

// Stored passwords depend on this number. It keeps a check well under a second even on an emulated processor.
constexpr uint32_t kIterations = 10'000;

using Salt = RandomBytes;

// A salt that is not in the store would lock the user out at the next start, so a store that refuses it gets none.
std::optional<Salt> StoredSalt() {
  if (!kPasswordSalt.Exists())
    IgnoreStatus(kPasswordSalt.WriteAs(MakeRandomBytes()), "a salt that the store refuses is read back as missing");
  return kPasswordSalt.ReadAs<Salt>();
}

void Derive(std::span<char16_t> password, Bytes salt) {
  if (password.empty()) return;
  const SecretBytes plain(password.size_bytes(), ElementBytes(password));
  if (EFI_ERROR(Pbkdf2HmacSha256(plain.bytes(), salt, kIterations, MutableBytesAt(password.data(), plain.size())))) {
    // Only a small allocation can have failed. Going on would store a password that nobody can enter.
    ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_UNRECOVERED, EFI_SOFTWARE_DXE_BS_DRIVER | EFI_SW_EC_OUT_OF_RESOURCES);
    hardware::Halt();
  }
  // Setup tells by the first unit whether there is a password.
  if (password.front() == 0) password.front() = 1;
}

std::span<char16_t> UnitsOf(SecretBytes& field) {
  return {reinterpret_cast<char16_t*>(field.bytes().data()), field.size() / sizeof(char16_t)};
}

void MakeCapitals(std::span<char16_t> text) {
  for (char16_t& unit : text) unit = ToUpperAscii(unit);
}

}  // namespace

void EncodePassword(std::span<char16_t> password) {
  MakeCapitals(password);
  const auto salt = StoredSalt();
  Derive(password, salt ? Bytes(*salt) : Bytes());
}

bool IsEmptySlot(Bytes slot) {
  return std::ranges::all_of(slot, [](uint8_t byte) { return byte == 0; });
}

PasswordCandidate::PasswordCandidate(const engine::Engine& engine, TextView typed, size_t slot_size)
    : engine_(engine), plain_(slot_size, ElementBytes(typed)) {
  MakeCapitals(UnitsOf(plain_));
}

bool PasswordCandidate::Matches(Bytes slot) {
  if (IsEmptySlot(slot) || IsEmptySlot(plain_.bytes())) return false;
  if (SameBytes(plain_.bytes(), slot)) return true;

  if (!encoded_) {
    encoded_.emplace(plain_.size(), plain_.bytes());
    engine_.hooks.RunHook(engine::HOOK_ENCODE_PASSWORD, EncodePassword, UnitsOf(*encoded_));
  }
  if (SameBytes(encoded_->bytes(), slot)) return true;

  // The password may have been set while the store had no room for a salt.
  if (!unsalted_) {
    unsalted_.emplace(plain_.size(), plain_.bytes());
    Derive(UnitsOf(*unsalted_), {});
  }
  return SameBytes(unsalted_->bytes(), slot);
}

}  // namespace vantrel::boot
