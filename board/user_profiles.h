#pragma once

#include "platform/buffer.h"
#include "platform/bytes.h"
#include "platform/protocols/user_profile.h"

namespace vantrel::board {

// The board's profile files: a header, the settings variables as setup holds them, and the language. No password is
// among them.
class UserProfiles {
 public:
  UserProfiles();

  // Returns when the user leaves the page.
  static EFI_STATUS Launch();

  // The package list whose questions tell which values a profile may hold.
  void set_forms(Buffer forms) { forms_ = std::move(forms); }

  // The callback that Launch hands to setup's profile page: it exports the settings or imports a file.
  static ProfileResult EFIAPI Exchange(ProfileMode mode, size_t* size, void** data);

 private:
  ProfileResult Import(Bytes profile) const;

  ByteVector exported_;
  Buffer forms_;
};

}  // namespace vantrel::board
