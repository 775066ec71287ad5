#include "boot/passwords/password_record.h"

#include "boot/passwords/password_encoding.h"
#include "engine/engine.h"

namespace vantrel::boot {

PasswordRecord::PasswordRecord(engine::Engine& engine) {
  if (Take(engine.values.CopyCachedVariable(engine::kPasswordVariable))) return;
  Take(engine.values.GetSetupVariable(engine::kPasswordVariable));
}

bool PasswordRecord::Take(Result<Buffer> value) {
  if (!value) return false;
  const bool whole = value->size() == sizeof(record_);
  if (whole) CopyBytes(MutableBytesOf(record_), *value);
  Wipe(value->bytes());
  return whole;
}

InstalledPasswords GetInstalledPasswords(engine::Engine& engine) {
  const auto record = PasswordRecord::Read(engine);
  return {.user = !IsEmptySlot(record.user()), .admin = !IsEmptySlot(record.admin())};
}

EFI_STATUS SetSystemAccess(engine::Engine& engine, engine::AccessLevel level) {
  engine.state.access_level = level;
  if (level == engine::AccessLevel::kNone) return EFI_SUCCESS;
  return kSystemAccess.WriteAs<uint8_t>(level == engine::AccessLevel::kUser ? 1 : 0);
}

}  // namespace vantrel::boot
