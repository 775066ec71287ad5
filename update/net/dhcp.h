#pragma once

#include "platform/result.h"
#include "update/net/addresses.h"

namespace vantrel::update {

// Gets an address by DHCP, or takes the lease that the controller has. The station has one route, to the router.
Result<Station> AcquireLease(EFI_HANDLE agent, EFI_HANDLE controller);

}  // namespace vantrel::update
