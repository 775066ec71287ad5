// The two setup passwords, and the access level that they grant.
#pragma once

#include "engine/state.h"
#include "platform/password_record.h"

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::boot {

// Tells other drivers what was granted: 1 for user access, 0 for full access.
inline constexpr Variable kSystemAccess{u"SystemAccess", MakeGuid("E770BB69-BCB4-4D04-9E97-23FF9456FEAC"), kVolatile};

struct InstalledPasswords {
  bool user = false;
  bool admin = false;
};

// A copy of the password record. A slot may hold a plain password, so the copy is wiped when it is dropped.
class PasswordRecord {
 public:
  // From the working copy, or else from the store. A record of another size counts as one without passwords.
  static PasswordRecord Read(engine::Engine& engine) { return PasswordRecord(engine); }
  PasswordRecord(const PasswordRecord&) = delete;
  PasswordRecord& operator=(const PasswordRecord&) = delete;
  ~PasswordRecord() { Wipe(MutableBytesOf(record_)); }

  Bytes user() const { return BytesOf(record_).subspan(offsetof(ORLOKESH_SETUP, UserPassword), kSlotSize); }
  Bytes admin() const { return BytesOf(record_).subspan(offsetof(ORLOKESH_SETUP, AdminPassword), kSlotSize); }

  static constexpr size_t kSlotSize = sizeof(ORLOKESH_SETUP::UserPassword);
  static constexpr size_t kMaxLength = kSlotSize / sizeof(char16_t);

 private:
  explicit PasswordRecord(engine::Engine& engine);
  bool Take(Result<Buffer> value);

  ORLOKESH_SETUP record_{};
};

InstalledPasswords GetInstalledPasswords(engine::Engine& engine);

// Sets the engine's access level, and publishes any but kNone in `SystemAccess`.
EFI_STATUS SetSystemAccess(engine::Engine& engine, engine::AccessLevel level);

}  // namespace vantrel::boot
