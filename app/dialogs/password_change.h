// The rules by which a password question is set, changed and cleared.
#pragma once

#include "engine/data/control.h"
#include "platform/secret_bytes.h"

namespace vantrel::boot {
struct BootManager;
}

namespace vantrel::app {

class PasswordChange {
 public:
  enum class Verdict : uint8_t { kAccepted, kClear, kInvalid, kWrongCurrent };

  PasswordChange(boot::BootManager& boot, const engine::Control& question);

  // In characters.
  size_t longest() const { return longest_; }
  bool IsPasswordInstalled() const;

  // Changes nothing, except that the right password unlocks its drive.
  Verdict Check(TextView current, TextView fresh, TextView confirmation) const;
  // Into the working copy, or at once onto the drive. An empty text clears the password.
  EFI_STATUS CommitPassword(TextView text) const;

 private:
  bool IsOfDrive() const { return question_.variable == engine::kHddSecurityVariable; }
  Text Normalised(TextView typed) const;
  SecretBytes StoredForm(TextView text) const;
  bool IsCurrentPassword(TextView typed) const;

  boot::BootManager& boot_;
  const engine::Control& question_;
  size_t shortest_;
  size_t longest_;
};

}  // namespace vantrel::app
