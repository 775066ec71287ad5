#pragma once

#include "platform/bytes.h"
#include "platform/protocols/user_profile.h"

namespace vantrel::board {

// The board's profile files: a header, and the settings variables as setup holds them. No password is among them.
class UserProfiles {
 public:
  UserProfiles();

  // Returns when the user leaves the page.
  static EFI_STATUS Launch();

 private:
  static ProfileResult EFIAPI Exchange(ProfileMode mode, size_t* size, void** data);

  ByteVector exported_;
};

}  // namespace vantrel::board
