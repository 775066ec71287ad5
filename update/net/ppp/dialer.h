#pragma once

#include "update/net/pppoe_link.h"

namespace vantrel::update {

// Makes PPPoE links over the platform's network drivers. The session record is installed on `image` with the
// first session, and stays for as long as the factory does.
PppoeLinkFactory PppoeDialer(EFI_HANDLE image);

}  // namespace vantrel::update
