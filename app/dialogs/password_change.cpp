#include "app/dialogs/password_change.h"

#include <algorithm>

#include "boot/boot.h"
#include "boot/passwords/password_encoding.h"
#include "engine/engine.h"
#include "engine/ifr/accessors.h"
#include "engine/questions/control_value.h"
#include "engine/questions/password.h"
#include "platform/scoped.h"

namespace vantrel::app {

PasswordChange::PasswordChange(boot::BootManager& boot, const engine::Control& question)
    : boot_(boot),
      question_(question),
      shortest_(engine::GetQuestionMinimum(engine::Opcode(question.opcode()))),
      longest_(engine::GetQuestionMaximum(engine::Opcode(question.opcode()))) {}

bool PasswordChange::IsPasswordInstalled() const {
  if (IsOfDrive()) return !EFI_ERROR(boot_.drives.VerifyHddPasswordFromControl(question_, {}, false));
  const SecretBytes stored = engine::ReadWorkingValue(boot_.engine, question_);
  return ByteReader(stored.bytes()).U16() != 0;
}

PasswordChange::Verdict PasswordChange::Check(TextView current, TextView fresh, TextView confirmation) const {
  if (IsPasswordInstalled()) {
    if (current.empty()) return Verdict::kInvalid;
    if (!IsCurrentPassword(current)) return Verdict::kWrongCurrent;
    if (fresh.empty() && confirmation.empty() && !IsOfDrive()) return Verdict::kClear;
  }
  Text first = Normalised(fresh);
  Text second = Normalised(confirmation);
  const bool valid = first == second && first.size() >= shortest_ && first.size() <= longest_;
  Wipe(first);
  Wipe(second);
  return valid ? Verdict::kAccepted : Verdict::kInvalid;
}

EFI_STATUS PasswordChange::CommitPassword(TextView text) const {
  engine::Engine& engine = boot_.engine;
  Text password = Normalised(text);
  const AtScopeExit wipe([&] { Wipe(password); });

  EFI_STATUS written = EFI_SUCCESS;
  const EFI_STATUS told = engine.callbacks.ChangeQuestion(question_, BrowserAction::kChanging, [&] {
    written = IsOfDrive() ? boot_.drives.SetHddPasswordFromControl(question_, password)
                          : engine.values.WriteCachedBytes(question_.variable, engine::GetVarStoreOffset(question_),
                                                           StoredForm(password).bytes());
    boot_.drives.RefreshHddSecurityState();
    if (!EFI_ERROR(written)) engine.callbacks.SetPasswordCallbackText(question_, password);
    return written;
  });
  if (EFI_ERROR(written)) return written;
  // A drive has its password by now, whatever the form's driver says.
  return IsOfDrive() || told == EFI_UNSUPPORTED ? EFI_SUCCESS : told;
}

// POST cannot show the state of Caps Lock, so the firmware's own passwords have only capitals.
Text PasswordChange::Normalised(TextView typed) const {
  return IsOfDrive() || question_.variable == engine::kPasswordVariable ? ToUpperAscii(typed) : Text(typed);
}

SecretBytes PasswordChange::StoredForm(TextView text) const {
  const size_t size = engine::StoredValueRange(question_).width;
  if (engine::IsSecurityVariableControl(boot_.engine, question_)) {
    return engine::EncodePasswordCopy(boot_.engine, text, size);
  }
  return SecretBytes(size, ElementBytes(text));
}

bool PasswordChange::IsCurrentPassword(TextView typed) const {
  Text password = Normalised(typed);
  const AtScopeExit wipe([&] { Wipe(password); });
  if (IsOfDrive()) return !EFI_ERROR(boot_.drives.VerifyHddPasswordFromControl(question_, password, true));
  const SecretBytes stored = engine::ReadWorkingValue(boot_.engine, question_);
  if (engine::IsSecurityVariableControl(boot_.engine, question_)) {
    return boot::VerifyPassword(boot_.engine, password, stored.bytes());
  }
  return SameBytes(StoredForm(password).bytes(), stored.bytes());
}

}  // namespace vantrel::app
