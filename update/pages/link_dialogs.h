// What the user types to bring a link up. Both wait, and give nothing for Back.
#pragma once

#include <optional>

#include "update/net/connection.h"

namespace vantrel::app {
class Session;
}

namespace vantrel::update {

struct PppoeLogin {
  ~PppoeLogin() { Wipe(password); }

  Text account;
  Text password;
};

std::optional<PppoeLogin> AskForPppoeLogin(app::Session& session);
// The fields start with `earlier`, so that a typing mistake does not cost all sixteen numbers.
std::optional<ByFixedAddress> AskForFixedAddress(app::Session& session, const ByFixedAddress& earlier);

}  // namespace vantrel::update
